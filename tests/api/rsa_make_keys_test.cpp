#include "support/module_calls.h"

using test::last_error;

namespace {
std::string public_key(const std::string& file) {
    return test::text_of([&](char* out, int room) { return RSA_ReadPublicKey(out, room, file.c_str()); });
}
std::string private_key(const std::string& file, const char* password) {
    return test::text_of(
        [&](char* out, int room) { return RSA_ReadEncPrivateKey(out, room, file.c_str(), password, 0); });
}
} // namespace

TEST(RsaMakeKeys, WritesAPairInTheFormatAsked) {
    const struct {
        int bits, exponent, options;
        const char *publicBegins, *privateBegins;
    } cases[] = {
        {256, 4, 0, "\x30", "\x30"},
        {97, 0, ZUL_KEY_FORMAT_PEM, "-----BEGIN RSA PUBLIC KEY-----",
         "-----BEGIN ENCRYPTED PRIVATE KEY-----"},
        {257, 3, ZUL_KEY_FORMAT_PEM_ALT | ZUL_PBE_PBES2 | ZUL_PBE_CIPHER_AES256, "-----BEGIN PUBLIC KEY-----",
         "-----BEGIN ENCRYPTED PRIVATE KEY-----"},
        {256, -1, ZUL_KEY_FORMAT_PEM | ZUL_KEY_FORMAT_PEM_ALT, "-----BEGIN RSA PUBLIC KEY-----",
         "-----BEGIN ENCRYPTED PRIVATE KEY-----"},
        {128, 20, 0, "\x30", "\x30"},
    };
    for (const auto& c : cases) {
        const test::TempDir dir;
        const std::string publicFile = dir.file("public"), privateFile = dir.file("private");
        ASSERT_RESULT(RSA_MakeKeys(publicFile.c_str(), privateFile.c_str(), c.bits, c.exponent, 5, 1000,
                                   "password", "seed", 4, c.options),
                      0);

        EXPECT_EQ(test::read_text(publicFile).rfind(c.publicBegins, 0), 0u);
        EXPECT_EQ(test::read_text(privateFile).rfind(c.privateBegins, 0), 0u);
        const std::string key = public_key(publicFile);
        EXPECT_EQ(RSA_KeyBits(key.c_str()), c.bits);
        EXPECT_EQ(RSA_KeyMatch(private_key(privateFile, "password").c_str(), key.c_str()), 0);
        const std::string xml = test::text_of(
            [&](char* out, int room) { return RSA_ToXMLString(out, room, key.c_str(), ZUL_XML_HEXBINARY); });
        const char* exponents[] = {">03<", ">05<", ">11<", ">0101<", ">010001<"};
        const char* exponent = exponents[c.exponent >= 0 && c.exponent < 4 ? c.exponent : 4];
        EXPECT_NE(xml.find(exponent), std::string::npos) << xml;
    }
}

TEST(RsaMakeKeys, RefusesMisuseBeforeAnyWork) {
    const test::TempDir dir;
    const std::string first = dir.file("public"), second = dir.file("private");
    const char *publicFile = first.c_str(), *privateFile = second.c_str();
    const struct {
        const char *publicFile, *privateFile;
        int bits;
        const char* password;
        int seedLength, code;
        const char* text;
    } cases[] = {
        {nullptr, privateFile, 128, "p", 0, BAD_PARAM_ERROR, ""},
        {publicFile, "", 128, "p", 0, BAD_PARAM_ERROR, ""},
        {publicFile, privateFile, 128, nullptr, 0, BAD_PARAM_ERROR, ""},
        {publicFile, privateFile, 96, "", 0, BAD_PARAM_ERROR, ""},
        {publicFile, privateFile, 128, "p", -1, BAD_PARAM_ERROR, ""},
        {publicFile, privateFile, 96, "p", 0, OUT_OF_RANGE_ERROR, "Invalid size 96"},
        {publicFile, privateFile, 65537, "p", 0, OUT_OF_RANGE_ERROR, "Invalid size 65537"},
    };
    for (const auto& c : cases)
        EXPECT_FAILURE(
            RSA_MakeKeys(c.publicFile, c.privateFile, c.bits, 4, 5, 1000, c.password, "", c.seedLength, 0),
            c.code, c.text);
    EXPECT_EQ(RSA_MakeKeys(publicFile, privateFile, 96, 4, -1, 1, "p", nullptr, 0, 0), BAD_PARAM_ERROR);
    EXPECT_FALSE(test::file_exists(first) || test::file_exists(second));
}

// Without a primality test two numbers that are no primes become a key, which fails its own test.
TEST(RsaMakeKeys, WritesNoKeyThatFailsItsTest) {
    const test::TempDir dir;
    const std::string publicFile = dir.file("public"), privateFile = dir.file("private");
    int code = 0;
    for (int attempt = 0; code == 0 && attempt < 4; attempt++) // one number in hundreds is prime all the same
        code = RSA_MakeKeys(publicFile.c_str(), privateFile.c_str(), 1024, 4, 0, 1, "p", nullptr, 0, 0);
    EXPECT_FAILURE(code, TEST_FAILED_ERROR, "rsaGenerateKeys failed");
    EXPECT_FALSE(test::file_exists(publicFile) || test::file_exists(privateFile));
}

TEST(RsaMakeKeys, WritesThePublicKeyWithoutAPrivateKeyFile) {
    const test::TempDir dir;
    const std::string good = dir.file("good"), bad = dir.file("missing/bad");
    EXPECT_EQ(RSA_MakeKeys(good.c_str(), bad.c_str(), 128, 4, 5, 1, "password", nullptr, 0, 0), 0);
    EXPECT_EQ(last_error(), "Unable to create Encrypted Private Key File");
    EXPECT_EQ(RSA_KeyBits(public_key(good).c_str()), 128);

    EXPECT_FAILURE(RSA_MakeKeys(bad.c_str(), good.c_str(), 128, 4, 5, 1, "password", nullptr, 0, 0),
                   CREATE_ERROR, "Unable to create key file " + bad + "; Unable to create Public Key file");
    EXPECT_EQ(private_key(good, "password").substr(0, 4), "PVTR");
}
