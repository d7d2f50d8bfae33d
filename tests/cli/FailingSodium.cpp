// Loaded ahead of libsodium into the tool by a test, in place of libsodium's start-up: libsodium cannot start.

extern "C" int sodium_init() {
    return -1;
}
