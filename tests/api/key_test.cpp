#include <gtest/gtest.h>

#include "support/der_damage.h"
#include "support/key_calls.h"
#include "support/temp_dir.h"

using namespace test;

TEST(Key, KindsTellWhatTheyAre) {
    const struct {
        const char *name, *algorithm, *curve;
        int bits;
    } rows[] = {{"rsa-1024", "rsa", "", 1024},          {"P-256", "ec", "p-256", 256},
                {"secp384r1", "ec", "p-384", 384},      {"p-521", "ec", "p-521", 521},
                {"Ed25519", "ed25519", "ed25519", 256}, {"x25519", "x25519", "x25519", 256}};
    std::string before;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string key = make_key(row.name), publicKey = public_of(key);
        EXPECT_EQ(ask_key(key, "algorithm"), row.algorithm);
        EXPECT_EQ(ask_key(publicKey, "CURVE"), row.curve);
        char text[5];
        EXPECT_EQ(KEY_Query(text, 4, key.c_str(), "bits", 0), row.bits);
        EXPECT_EQ(std::to_string(row.bits).substr(0, 4), std::string(text).substr(0, 4));
        EXPECT_EQ(KEY_Query(nullptr, 0, key.c_str(), "isPrivate", 0), 1);
        EXPECT_EQ(KEY_Query(nullptr, 0, publicKey.c_str(), "isPrivate", 0), 0);
        EXPECT_EQ(ask_key(key, "fingerprint"), ask_key(publicKey, "fingerprint"));
        EXPECT_EQ(KEY_Check(key.c_str(), 0) + KEY_Check(publicKey.c_str(), 0), 0);
        EXPECT_EQ(KEY_Match(key.c_str(), publicKey.c_str()), 0);
        EXPECT_EQ(KEY_Match(key.c_str(), public_of(make_key(row.name)).c_str()), NO_MATCH_ERROR);
        EXPECT_EQ(KEY_Match(publicKey.c_str(), publicKey.c_str()), INVALID_DATA_ERROR);
        // The older family knows RSA keys alone.
        const bool isRsa = row.name[0] == 'r';
        EXPECT_EQ(RSA_KeyBits(key.c_str()), isRsa ? row.bits : -INVALID_DATA_ERROR);
        EXPECT_EQ(RSA_CheckKey(publicKey.c_str(), 0), isRsa ? 1 : -INVALID_DATA_ERROR);
        EXPECT_EQ(KEY_Match(key.c_str(), before.c_str()), before.empty() ? BAD_PARAM_ERROR : NO_MATCH_ERROR);
        before = publicKey;
    }
}

TEST(Key, RefusesWhatIsNoKey) {
    for (const Vector& v : read_vectors("key/refused.txt")) {
        int code = 0;
        EXPECT_EQ(read_der(v.hex("Der"), &code), "");
        EXPECT_EQ(code, v.number("Code")) << last_error();
    }
}

TEST(Key, ReadsWhatOthersWrite) {
    for (const Vector& v : read_vectors("key/read.txt"))
        EXPECT_EQ(ask_key(read_der(v.hex("Der")), "fingerprint"), v.text("Fingerprint"));
    for (const Vector& v : read_vectors("key/encrypted.txt")) {
        int code = 0;
        read_key(base64(v.hex("Der")), "password", &code);
        EXPECT_EQ(code, v.number("Code")) << last_error();
    }
    int code = 0;
    const struct {
        const char* header;
        int code;
    } headers[] = {{"AES-128-CBC,000102030405060708090A0B0C0D0E0F", DECRYPT_ERROR}, // no body of its own
                   {"AES-128-GCM,000102030405060708090A0B0C0D0E0F", NOT_SUPPORTED_ERROR},
                   {"AES-128-CBC,0001020304050607", BAD_FORMAT_ERROR},
                   {"AES-128-CBC,000102030405060708090A0B0C0D0E0G", BAD_FORMAT_ERROR},
                   {"AES-128-CBC", INVALID_DATA_ERROR},
                   {"", INVALID_DATA_ERROR}};
    for (const auto& row : headers) {
        read_key("-----BEGIN RSA PRIVATE KEY-----\nProc-Type: 4,ENCRYPTED\nDEK-Info: " +
                     std::string(row.header) + "\n\nAAAAAAAA\n-----END RSA PRIVATE KEY-----\n",
                 "password", &code);
        EXPECT_EQ(code, row.code) << row.header << " " << last_error();
    }
    read_key(
        "-----BEGIN PUBLIC KEY-----\n" +
            base64(from_hex("301b300d06092a864886f70d0101010500030a00300702020ca1020111 0485a5a5a5a5a5")) +
            "\n-----END PUBLIC KEY-----\n",
        nullptr, &code);
    EXPECT_EQ(code, INVALID_DATA_ERROR);
    for (const std::string label : {"DSA PRIVATE KEY", "OPENSSH PRIVATE KEY"}) {
        read_key("-----BEGIN " + label + "-----\nMAYCAQACAQE=\n-----END " + label + "-----\n", nullptr,
                 &code);
        EXPECT_EQ(code, NOT_SUPPORTED_ERROR) << last_error();
    }
}

TEST(Key, StructuresHoldNothingElse) {
    const test::TempDir dir;
    const std::string file = dir.file("key");
    const auto expect_refused = [&](const std::string& key, const char* password, const char* parameters,
                                    int options) {
        ASSERT_RESULT(KEY_Save(file.c_str(), key.c_str(), password, parameters, options), 0);
        test::DerDamage damage(test::read_file(file), [&](const Bytes& damaged, const Bytes& stranger) {
            int code = 0;
            read_key(test::pem(damaged), password, &code);
            EXPECT_NE(code, 0) << to_hex(stranger);
            EXPECT_NE(last_error(), "");
        });
        damage.each();
    };
    for (const char* kind : {"rsa-1024", "p-256", "p-521", "ed25519", "x25519"}) {
        SCOPED_TRACE(kind);
        const std::string& key = kept_key(kind);
        expect_refused(key, nullptr, nullptr, 0);
        expect_refused(public_of(key), nullptr, nullptr, 0);
        expect_refused(key, "pw", "iterations=1;hash=sha512", 0);
        expect_refused(key, "pw", "kdf=scrypt;n=2;r=1", 0);
    }
    for (const char* kind : {"rsa-1024", "p-256", "p-521"})
        expect_refused(kept_key(kind), nullptr, nullptr, ZUL_KEY_FORMAT_OWN);
}

TEST(Key, IsFoundAmongDamagedBlocks) {
    const TempDir dir;
    const std::string key = make_key("p-256"), file = dir.file("key");
    ASSERT_EQ(KEY_Save(file.c_str(), key.c_str(), nullptr, nullptr, ZUL_KEY_FORMAT_PEM), 0);
    const std::string good = read_text(file);
    for (const char* before :
         {"-----BEGIN X-----\nAAAA\n-----END Y-----\n", "-----BEGIN X-----\n", "-----BEGIN X\n",
          "-----END X-----\n", "0\n-----BEGIN X-----\nAAAA\n-----END X-----\n"}) {
        const std::string text = before + good;
        const Bytes bytes(text.begin(), text.end());
        for (const std::string& source : {text, dir.write("key", bytes)})
            EXPECT_EQ(KEY_Match(key.c_str(), read_key(source).c_str()), 0) << before;
    }
    int code = 0;
    read_key("-----BEGIN PRIVATE KEY-----\nAAAA\n", nullptr, &code);
    EXPECT_EQ(code, INVALID_DATA_ERROR);
}

// The readers of RSA_ take any exponent, and no reader compares d with the rest.
TEST(Key, StringsOfRsaAreChecked) {
    for (const int e : {1, 2, 4, 17}) {
        Bytes der = from_hex("300702020ca1020100");
        der.back() = static_cast<uint8_t>(e);
        const std::string text = base64(der), read = text_of([&](char*out, int room) {
                                                  return RSA_ReadPublicKey(out, room, text.c_str());
                                              });
        for (const std::string& key : {text, read}) {
            EXPECT_EQ(KEY_Check(key.c_str(), 0), e == 17 ? 0 : BAD_KEY_ERROR) << e;
            EXPECT_EQ(verify_data({0, 1}, {}, key, "rsa-pss-sha256"),
                      e == 17 ? BAD_KEY_LEN_ERROR : BAD_KEY_ERROR);
        }
    }
    // d with another bit, all else good.
    const std::string bad =
        read_der(from_hex("301d02010002020ca10201110202 0ac5 02013d02013502013502013102 0126"));
    EXPECT_EQ(KEY_Check(bad.c_str(), 0), TEST_FAILED_ERROR);
    EXPECT_NE(last_error(), "");
    EXPECT_EQ(KEY_Match(bad.c_str(), public_of(bad).c_str()), TEST_FAILED_ERROR);
}

TEST(Key, ArgumentsAreChecked) {
    const struct {
        const char* algorithm;
        int code;
    } names[] = {{"", BAD_PARAM_ERROR},
                 {"p256", NOT_SUPPORTED_ERROR},
                 {"rsa-", NOT_SUPPORTED_ERROR},
                 {"rsa-2048x", NOT_SUPPORTED_ERROR},
                 {"rsa-1023", OUT_OF_RANGE_ERROR},
                 {"rsa-16385", OUT_OF_RANGE_ERROR},
                 {"rsa-99999999999999999999", OUT_OF_RANGE_ERROR}};
    for (const auto& row : names) {
        int code = 0;
        make_key(row.algorithm, &code);
        EXPECT_EQ(code, row.code) << row.algorithm;
    }
    char text[8];
    EXPECT_EQ(KEY_Make(text, 7, "p-256", 0), -SHORT_BUF_ERROR);
    EXPECT_EQ(KEY_Make(nullptr, 0, "p-256", 1), -BAD_FLAG_ERROR);
    const std::string key = make_key("p-256");
    EXPECT_EQ(KEY_Query(text, 7, key.c_str(), "size", 0), -BAD_QUERY_ERROR);
    EXPECT_EQ(KEY_Query(text, 7, key.c_str(), "fingerprint", 0), -SHORT_BUF_ERROR);
    EXPECT_EQ(KEY_Query(nullptr, 0, "", "bits", ZUL_QUERY_GETTYPE), 1);
    EXPECT_EQ(KEY_Query(nullptr, 0, "", "curve", ZUL_QUERY_GETTYPE), 2);
}

TEST(Key, SavingWeighsItsParameters) {
    const TempDir dir;
    const std::string key = make_key("ed25519"), file = dir.file("key");
    const std::string publicKey = public_of(key);
    const struct {
        const std::string& key;
        const char *password, *parameters;
        int options, code;
    } rows[] = {
        {key, "p", "iterations=1;CIPHER=aes-128-cbc ; hash=SHA-512", 0, 0},
        {key, "p", "iterations=1;kdf=scrypt", 0, BAD_PARAM_ERROR},
        {key, "p", "n=2", 0, BAD_PARAM_ERROR},
        {key, "p", "iterations=0", 0, OUT_OF_RANGE_ERROR},
        {key, "p", "iterations=10000001", 0, OUT_OF_RANGE_ERROR},
        {key, "p", "iterations=1x", 0, BAD_PARAM_ERROR},
        {key, "p", "iterations", 0, BAD_PARAM_ERROR},
        {key, "p", "rounds=1", 0, BAD_PARAM_ERROR},
        {key, "p", "iterations=5;iterations=7", 0, BAD_PARAM_ERROR},
        {key, "p", "cipher=", 0, BAD_PARAM_ERROR},
        {key, "p", "kdf=scrypt;n=2097152", 0, OUT_OF_RANGE_ERROR},
        {key, "p", "cipher=aes-128-gcm", 0, NOT_SUPPORTED_ERROR},
        {key, "p", "hash=md5", 0, NOT_SUPPORTED_ERROR},
        {key, "", nullptr, 0, BAD_PARAM_ERROR},
        {key, nullptr, "iterations=1", 0, BAD_PARAM_ERROR},
        {key, nullptr, nullptr, ZUL_KEY_FORMAT_OWN, NOT_SUPPORTED_ERROR},
        {key, nullptr, nullptr, ZUL_KEY_FORMAT_PEM_ALT, BAD_FLAG_ERROR},
        {publicKey, "p", nullptr, 0, BAD_PARAM_ERROR},
    };
    for (const auto& row : rows)
        EXPECT_EQ(KEY_Save(file.c_str(), row.key.c_str(), row.password, row.parameters, row.options),
                  row.code)
            << (row.parameters == nullptr ? "" : row.parameters);
    EXPECT_EQ(KEY_Save(dir.file("no/such").c_str(), key.c_str(), nullptr, nullptr, 0), CREATE_ERROR);
    int code = 0;
    EXPECT_EQ(KEY_Match(read_key(file, "p").c_str(), publicKey.c_str()), 0);
    read_key(file, "q", &code);
    EXPECT_EQ(code, DECRYPT_ERROR);
    read_key(file, nullptr, &code);
    EXPECT_EQ(code, BAD_PARAM_ERROR);
}

TEST(Key, AgreementTakesTwoOfAKind) {
    for (const char* name : {"p-256", "p-384", "p-521", "x25519"}) {
        const std::string a = make_key(name), b = make_key(name);
        Bytes one(66), two(66);
        const int size = KEY_Agree(nullptr, 0, a.c_str(), public_of(b).c_str(), 0);
        EXPECT_EQ(KEY_Agree(one.data(), 66, a.c_str(), public_of(b).c_str(), 0), size);
        EXPECT_EQ(KEY_Agree(two.data(), size, b.c_str(), public_of(a).c_str(), 0), size);
        EXPECT_EQ(one, two);
        EXPECT_EQ(KEY_Agree(two.data(), size - 1, b.c_str(), public_of(a).c_str(), 0), -SHORT_BUF_ERROR);
        EXPECT_EQ(KEY_Agree(two.data(), 66, a.c_str(), make_key("ed25519").c_str(), 0), -BAD_KEY_ERROR);
    }
    const std::string signer = make_key("ed25519");
    EXPECT_EQ(KEY_Agree(nullptr, 0, signer.c_str(), public_of(signer).c_str(), 0), -BAD_KEY_ERROR);
}
