#pragma once
#include <QByteArray>

// The maker's public key for update archives (Ed25519, 32 raw bytes). Only
// archives signed with the matching private key, which the maker keeps off
// this repository, are ever installed by the program or the updater.
inline constexpr unsigned char kMakerUpdateKey[32] = {0x73, 0x27, 0xe6, 0x30, 0x2d, 0x63, 0x8a, 0x02, 0x3c, 0x26, 0x00,
                                                      0x07, 0x50, 0x95, 0x1a, 0x9e, 0xff, 0x84, 0xac, 0xee, 0xb6, 0xf7,
                                                      0x7d, 0x0c, 0xf3, 0x50, 0xb0, 0x39, 0xd9, 0xed, 0x7c, 0xbe};

inline QByteArray MakerUpdateKey() {
  return QByteArray(reinterpret_cast<const char*>(kMakerUpdateKey), int(sizeof kMakerUpdateKey));
}

// The key the UpDate executable trusts: the maker's (maker_key.cpp). A build
// of the updater for tests defines it with a test key instead.
QByteArray UpdaterTrustedKey();
