/*
 * Supplies the updater executable with the maker's built-in public key.
 */
#include "updater/maker_key.h"

QByteArray UpdaterTrustedKey() { return MakerUpdateKey(); }
