/*
 * Wraps OpenSSL's one-shot Ed25519 signing and verification over raw 32-byte keys. Keys and digest
 * contexts live in unique_ptrs with custom deleters, so every early return frees them.
 * Verification checks both sizes before calling OpenSSL. Signing and public-key derivation build
 * the key from the seed and return an empty array on any failure.
 */
#include "updater/signature.h"

#include <openssl/evp.h>

#include <memory>

namespace {

struct KeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct ContextFree {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Context = std::unique_ptr<EVP_MD_CTX, ContextFree>;

const unsigned char* bytes(const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); }

Key privateKey(const QByteArray& seed) {
  // A seed of any size other than 32 bytes yields a null key, which both callers turn into an
  // empty result.
  if (seed.size() != kEd25519KeySize) return nullptr;
  return Key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, bytes(seed), size_t(seed.size())));
}

}  // namespace

bool VerifyEd25519(const QByteArray& publicKey, const QByteArray& message, const QByteArray& signature) {
  if (publicKey.size() != kEd25519KeySize || signature.size() != kEd25519SignatureSize) return false;
  Key key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, bytes(publicKey), size_t(publicKey.size())));
  Context ctx(EVP_MD_CTX_new());
  if (!key || !ctx) return false;
  // Ed25519 takes no separate digest, so the digest argument is null and the whole message goes to
  // a single DigestVerify call.
  if (EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
  return EVP_DigestVerify(ctx.get(), bytes(signature), size_t(signature.size()), bytes(message),
                          size_t(message.size())) == 1;
}

QByteArray SignEd25519(const QByteArray& privateSeed, const QByteArray& message) {
  Key key = privateKey(privateSeed);
  Context ctx(EVP_MD_CTX_new());
  if (!key || !ctx) return {};
  if (EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return {};
  QByteArray signature(kEd25519SignatureSize, '\0');
  // length goes in as the buffer size and comes back as the bytes written; any result other than
  // 64 is refused.
  size_t length = size_t(signature.size());
  if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &length, bytes(message),
                     size_t(message.size())) != 1 ||
      length != size_t(kEd25519SignatureSize))
    return {};
  return signature;
}

QByteArray Ed25519PublicKey(const QByteArray& privateSeed) {
  Key key = privateKey(privateSeed);
  if (!key) return {};
  QByteArray out(kEd25519KeySize, '\0');
  size_t length = size_t(out.size());
  if (EVP_PKEY_get_raw_public_key(key.get(), reinterpret_cast<unsigned char*>(out.data()), &length) != 1 ||
      length != size_t(kEd25519KeySize))
    return {};
  return out;
}
