#pragma once
#include <QByteArray>

// Ed25519 signatures over whole files: the maker signs the update archive
// with its private key, and the program and the updater check the detached
// signature ("Vistrelv.zip.sig", the 64 raw signature bytes) with the public
// key built into them (maker_key.h). Keys are the 32 raw bytes.

inline constexpr int kEd25519KeySize = 32;
inline constexpr int kEd25519SignatureSize = 64;

// True only when signature is a valid signature of message under publicKey.
bool VerifyEd25519(const QByteArray& publicKey, const QByteArray& message, const QByteArray& signature);

// The maker's side: the signature of message under the private key given by
// its 32-byte seed, and the public key that belongs to a seed. Empty on a
// malformed seed.
QByteArray SignEd25519(const QByteArray& privateSeed, const QByteArray& message);
QByteArray Ed25519PublicKey(const QByteArray& privateSeed);
