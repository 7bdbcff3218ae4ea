// The updater built for tests trusts the test key and nothing else.
#include "tests/support/update_test_key.h"
#include "updater/maker_key.h"

QByteArray UpdaterTrustedKey() { return TestOnlyUpdatePublicKey(); }
