/* rsa.c: RSA keys, their operations and the encodings of messages. */
#include "expect.h"

static char key[90001], public[90001], other[90001];
static const char* const password = "correct horse";

int main(void) {
    {
        /* [RSA_MakeKeys] */
        const int aes = ZUL_PBE_PBES2 | ZUL_PBE_CIPHER_AES256 | ZUL_HASH_SHA256;
        if (RSA_MakeKeys("my.pub", "my.key", 2048, 4, 40, 100000, password, NULL, 0,
                         ZUL_KEY_FORMAT_PEM | aes) != 0)
            printf("error %d\n", ZUL_ErrorCode());
        /* [end] */
        expect("RSA_MakeKeys", file_begins("my.key", "-----BEGIN ENCRYPTED PRIVATE KEY-----"));
    }
    {
        /* [RSA_ReadEncPrivateKey] */
        int length = RSA_ReadEncPrivateKey(key, 90000, "my.key", password, 0);
        if (length == -DECRYPT_ERROR)
            puts("a wrong password, most likely");
        /* [end] */
        expect("RSA_ReadEncPrivateKey", length > 0 && memcmp(key, "PVTR", 4) == 0);
    }
    {
        /* [RSA_ReadPublicKey] */
        if (RSA_ReadPublicKey(public, 90000, "my.pub") < 0)
            printf("error %d\n", ZUL_ErrorCode());
        /* [end] */
        expect("RSA_ReadPublicKey", memcmp(public, "PUBR", 4) == 0);
    }
    {
        /* [RSA_SavePublicKey] */
        RSA_SavePublicKey("spki.pub", public, ZUL_KEY_FORMAT_PEM_ALT); /* as other programs want it today */
        /* [end] */
        expect("RSA_SavePublicKey", file_begins("spki.pub", "-----BEGIN PUBLIC KEY-----"));
    }
    {
        /* [RSA_SavePrivateKeyInfo] */
        RSA_SavePrivateKeyInfo("plain.key", key, ZUL_KEY_FORMAT_PEM); /* not encrypted: wipe it soon */
        /* [end] */
        expect("RSA_SavePrivateKeyInfo", file_begins("plain.key", "-----BEGIN PRIVATE KEY-----"));
    }
    {
        /* [RSA_ReadPrivateKeyInfo] */
        RSA_ReadPrivateKeyInfo(other, 90000, "plain.key");
        WIPE_File("plain.key", 0);
        /* [end] */
        expect("RSA_ReadPrivateKeyInfo", RSA_KeyMatch(other, public) == 0);
    }
    {
        /* [RSA_SaveEncPrivateKey] */
        RSA_SaveEncPrivateKey("new.key", key, 600000, "another password",
                              ZUL_PBE_PBES2 | ZUL_PBE_CIPHER_AES256 | ZUL_HASH_SHA256 | ZUL_KEY_FORMAT_PEM);
        /* [end] */
        expect("RSA_SaveEncPrivateKey",
               RSA_ReadEncPrivateKey(other, 90000, "new.key", "another password", 0) > 0);
    }
    {
        expect("certificate",
               X509_MakeCertSelf("my.cer", "my.key", 1, 2, "CN=Me", NULL, 0, password, 3) == 0);
        /* [RSA_GetPublicKeyFromCert] */
        RSA_GetPublicKeyFromCert(other, 90000, "my.cer");
        /* [end] */
        expect("RSA_GetPublicKeyFromCert", RSA_KeyMatch(key, other) == 0);
    }
    {
        /* [RSA_ToXMLString RSA_FromXMLString] */
        char xml[2000], copy[2000];
        RSA_ToXMLString(xml, sizeof xml - 1, public, 0); /* <RSAKeyValue><Modulus>... */
        if (RSA_FromXMLString(copy, sizeof copy - 1, xml, 0) == -BAD_XML_ERROR)
            puts("no key");
        /* [end] */
        expect("RSA_FromXMLString", strncmp(xml, "<RSAKeyValue>", 13) == 0 && RSA_KeyMatch(key, copy) == 0);
    }
    {
        /* [RSA_KeyBits RSA_KeyBytes] */
        int bits = RSA_KeyBits(public);   /* 2048 */
        int bytes = RSA_KeyBytes(public); /* 256: the length of signatures and encrypted blocks */
        /* [end] */
        expect("RSA_KeyBits", bits == 2048 && bytes == 256);
    }
    {
        /* [RSA_KeyMatch] */
        if (RSA_KeyMatch(key, public) == -NO_MATCH_ERROR)
            puts("keys of two different pairs");
        /* [end] */
        expect("RSA_KeyMatch", RSA_KeyMatch(key, public) == 0);
    }
    {
        /* [RSA_KeyHashCode] */
        int code = RSA_KeyHashCode(public); /* the same for both halves of a pair */
        /* [end] */
        expect("RSA_KeyHashCode", code != 0 && code == RSA_KeyHashCode(key));
    }
    {
        /* [RSA_CheckKey] */
        if (RSA_CheckKey(key, 0) != 0)
            puts("no good private key"); /* 1 is a public key */
        /* [end] */
        expect("RSA_CheckKey", RSA_CheckKey(key, 0) == 0 && RSA_CheckKey(public, 0) == 1);
    }
    {
        static const unsigned char secret[32] = {1, 2, 3};
        unsigned char again[32];
        int length;
        /* [RSA_EncodeMsg RSA_RawPublic] */
        /* Encrypts 32 bytes with a public key, with OAEP. */
        unsigned char block[256];
        if (RSA_EncodeMsg(block, 256, secret, 32, ZUL_EME_OAEP | ZUL_HASH_SHA256) < 0 ||
            RSA_RawPublic(block, 256, public, 0) != 0)
            printf("error %d\n", ZUL_ErrorCode());
        /* [end] */
        /* [RSA_DecodeMsg RSA_RawPrivate] */
        /* And decrypts them with the private one. */
        if (RSA_RawPrivate(block, 256, key, 0) != 0)
            printf("error %d\n", ZUL_ErrorCode());
        length = RSA_DecodeMsg(again, 32, block, 256, ZUL_EME_OAEP | ZUL_HASH_SHA256);
        WIPE_Data(block, 256);
        /* [end] */
        expect("RSA_DecodeMsg", length == 32 && memcmp(secret, again, 32) == 0);
    }
    return faults;
}
