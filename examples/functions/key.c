/* key.c: keys of any kind. */
#include "expect.h"

/* No key string is longer than 90,000 characters. */
static char key[90001], public[90001], again[90001], theirs[90001];

int main(void) {
    {
        /* [KEY_Make] */
        if (KEY_Make(key, sizeof key - 1, "p-256", 0) < 0)
            printf("error %d\n", ZUL_ErrorCode());
        /* [end] */
        expect("KEY_Make", KEY_Check(key, 0) == 0);
    }
    {
        /* [KEY_Save] */
        if (KEY_Save("my.key", key, "correct horse", NULL, ZUL_KEY_FORMAT_PEM) != 0 ||
            KEY_Save("scrypt.key", key, "correct horse", "kdf=scrypt; n=32768", ZUL_KEY_FORMAT_PEM) != 0 ||
            KEY_Save("plain.key", key, NULL, NULL, ZUL_KEY_FORMAT_OWN) != 0)
            printf("error %d\n", ZUL_ErrorCode());
        /* [end] */
        expect("KEY_Save", file_begins("my.key", "-----BEGIN ENCRYPTED PRIVATE KEY-----"));
    }
    {
        /* [KEY_Read] */
        int length = KEY_Read(again, sizeof again - 1, "my.key", "correct horse", 0);
        if (length == -DECRYPT_ERROR)
            puts("a wrong password");
        /* [end] */
        expect("KEY_Read", length > 0 && KEY_Read(again, 90000, "scrypt.key", "correct horse", 0) > 0 &&
                               KEY_Read(again, 90000, "my.key", "wrong", 0) == -DECRYPT_ERROR);
    }
    {
        /* [KEY_Public] */
        if (KEY_Public(public, sizeof public - 1, key) < 0 ||
            KEY_Save("my.pub", public, NULL, NULL, ZUL_KEY_FORMAT_PEM) != 0)
            printf("error %d\n", ZUL_ErrorCode());
        /* [end] */
        expect("KEY_Public", file_begins("my.pub", "-----BEGIN PUBLIC KEY-----"));
    }
    {
        /* [KEY_Query] */
        char curve[20], fingerprint[65];
        int isPrivate = KEY_Query(NULL, 0, key, "isPrivate", 0); /* 1: a number is the result itself */
        KEY_Query(curve, sizeof curve - 1, key, "curve", 0);     /* "p-256" */
        KEY_Query(fingerprint, 64, key, "fingerprint", 0);       /* the same for both halves of a pair */
        /* [end] */
        char same[65];
        expect("KEY_Query", isPrivate == 1 && strcmp(curve, "p-256") == 0 &&
                                KEY_Query(same, 64, public, "fingerprint", 0) == 64 &&
                                strcmp(same, fingerprint) == 0);
    }
    {
        KEY_Read(again, 90000, "plain.key", NULL, 0);
        KEY_Make(theirs, 90000, "p-256", 0);
        /* [KEY_Match] */
        if (KEY_Match(again, public) == NO_MATCH_ERROR)
            puts("keys of two different pairs");
        /* [end] */
        expect("KEY_Match", KEY_Match(again, public) == 0 && KEY_Match(theirs, public) == NO_MATCH_ERROR);
    }
    {
        /* [KEY_Check] */
        if (KEY_Check(key, 0) != 0)
            puts("do not use it");
        /* [end] */
        expect("KEY_Check", KEY_Check(key, 0) == 0 && KEY_Check("no key", 0) != 0);
    }
    {
        unsigned char other[32];
        /* [KEY_Agree] */
        unsigned char secret[32], shared[32];
        if (KEY_Agree(secret, sizeof secret, key, theirs, 0) < 0)
            printf("error %d\n", ZUL_ErrorCode());
        KDF_Hkdf(shared, sizeof shared, secret, sizeof secret, NULL, 0, "backup", 6, "sha256");
        WIPE_Data(secret, sizeof secret);
        /* [end] */
        expect("KEY_Agree", KEY_Agree(secret, 32, theirs, public, 0) == 32 &&
                                KDF_Hkdf(other, 32, secret, 32, NULL, 0, "backup", 6, "sha256") == 32 &&
                                memcmp(shared, other, 32) == 0);
    }
    return faults;
}
