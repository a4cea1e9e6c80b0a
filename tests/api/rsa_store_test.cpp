#include <filesystem>
#include <functional>
#include <string_view>

#include "support/module_calls.h"

using test::base64;
using test::Bytes;
using test::last_error;

namespace {

using Reader = std::function<int(char* out, int outChars, const char* fileOrText)>;

constexpr char kPassword[] = "password";

Reader encrypted_reader(const char* password) {
    return [password](char* out, int outChars, const char* fileOrText) {
        return RSA_ReadEncPrivateKey(out, outChars, fileOrText, password, 0);
    };
}

// read gives the key string, or an empty text and the code in *error.
std::string read(const Reader& reader, const std::string& fileOrText, int* error = nullptr) {
    const std::string key =
        test::text_of([&](char* out, int room) { return reader(out, room, fileOrText.c_str()); }, error);
    if (!key.empty()) {
        const auto length = static_cast<int>(key.size());
        std::string text(key.size(), '#');
        EXPECT_EQ(reader(text.data(), 0, fileOrText.c_str()), length);
        EXPECT_EQ(reader(text.data(), length - 1, fileOrText.c_str()), -SHORT_BUF_ERROR);
        EXPECT_EQ(text, std::string(text.size(), '#'));
    }
    return key;
}

std::string data_text(const char* name) {
    return test::read_text(test::data_path(std::string("rsa/") + name));
}
Bytes data_bytes(const char* name) {
    return test::read_file(test::data_path(std::string("rsa/") + name));
}

Bytes pem_bytes(const char* name) {
    return test::der_of(data_text(name));
}

class RsaStore : public testing::Test {
  protected:
    Bytes saved_public(const std::string& keyString, int options = 0) const {
        EXPECT_RESULT(RSA_SavePublicKey(dir.file("saved").c_str(), keyString.c_str(), options), 0);
        return test::read_file(dir.file("saved"));
    }
    Bytes saved_private(const std::string& keyString, int options = 0) const {
        EXPECT_RESULT(RSA_SavePrivateKeyInfo(dir.file("saved").c_str(), keyString.c_str(), options), 0);
        return test::read_file(dir.file("saved"));
    }

    test::TempDir dir;
};

} // namespace

TEST_F(RsaStore, TakesKeysOfTheRightStructureAndUsableValues) {
    for (const auto& v : test::read_vectors("rsa/key_structures.txt")) {
        const bool isPublic = v.text("Read") == "public";
        const std::string path = dir.write("key", v.hex("DER"));
        const Reader reader = isPublic ? RSA_ReadPublicKey : RSA_ReadPrivateKeyInfo;
        int result = 0;
        const std::string key = read(reader, path, &result);
        if (v.has("Text")) {
            EXPECT_FAILURE(result, BAD_FORMAT_ERROR, v.text("Text"));
        } else {
            EXPECT_EQ(key.substr(0, 4), isPublic ? "PUBR" : "PVTR") << last_error();
            const auto save = [&](const std::string& k) {
                return isPublic ? saved_public(k) : saved_private(k);
            };
            const Bytes saved = save(key);
            EXPECT_EQ(save(read(reader, dir.file("saved"))), saved);
        }
    }
    const auto number = [](size_t bits) {
        const size_t size = (bits + 7) / 8;
        Bytes der = {0x02, 0x82, static_cast<uint8_t>(size >> 8), static_cast<uint8_t>(size)};
        der.resize(4 + size);
        der[4] = static_cast<uint8_t>(1u << (bits - 1) % 8);
        der.back() |= 1;
        return der;
    };
    const struct {
        size_t bits, exponentBits;
        bool taken;
    } sizes[] = {
        {65536, 64, true}, {65537, 2, false}, {4096, 65, true}, {4096, 4095, true}, {4097, 65, false}};
    for (const auto& c : sizes) {
        Bytes key = {0x30, 0x80};
        for (const Bytes& part : {number(c.bits), number(c.exponentBits), Bytes(2)})
            key.insert(key.end(), part.begin(), part.end());
        const int result = RSA_ReadPublicKey(nullptr, 0, dir.write("key", key).c_str());
        EXPECT_TRUE(c.taken ? result > 0 : result == -BAD_FORMAT_ERROR) << c.bits << ' ' << c.exponentBits;
    }
    // A private key may have any exponent. With p = 2^a + 1 and q = 2^2a + 1 qInv is 2^(a-1) + 1.
    constexpr size_t a = 1368;
    Bytes n = number(3 * a + 1), key = {0x30, 0x80, 0x02, 0x01, 0x00};
    n[n.size() - 1 - a / 8] = n[n.size() - 1 - 2 * a / 8] = 1;
    for (const Bytes& part : {n, number(65), number(2), number(a + 1), number(2 * a + 1), number(2),
                              number(2), number(a), Bytes(2)})
        key.insert(key.end(), part.begin(), part.end());
    EXPECT_GT(RSA_ReadPrivateKeyInfo(nullptr, 0, dir.write("key", key).c_str()), 0);
}

TEST_F(RsaStore, TakesFilesAndTextsInEveryForm) {
    const std::string pem = data_text("private_pkcs8.pem");
    const Bytes der = pem_bytes("private_pkcs8.pem");
    const std::string line = base64(der);
    std::string lines, crlf;
    for (size_t i = 0; i < line.size(); i += 64) {
        lines += line.substr(i, 64) + "\n";
        crlf += line.substr(i, 64) + "\r\n";
    }
    const std::string binary(der.begin(), der.end()), mark = "\xEF\xBB\xBF";
    for (const std::string& text : {pem, "Modulus=A1\n0\n" + pem, line, lines, "\r\n" + crlf, " " + line})
        EXPECT_EQ(saved_private(read(RSA_ReadPrivateKeyInfo, text)), der);
    for (const std::string& content : {binary, binary + "\r\n", binary + std::string(3, '\0'), pem,
                                       "0123 text\r\n" + pem, mark + pem, line, lines, mark + crlf + '\0'})
        EXPECT_EQ(saved_private(read(RSA_ReadPrivateKeyInfo, dir.write("key", content))), der) << content;
    EXPECT_EQ(PEM_FileToBinFile(dir.file("bin").c_str(), dir.write("key", pem).c_str()), 0);
    EXPECT_EQ(saved_private(read(RSA_ReadPrivateKeyInfo, dir.file("bin"))), der);

    // A file goes before a text that could be its name.
    const auto folder = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    dir.write("MIIB", binary);
    EXPECT_EQ(saved_private(read(RSA_ReadPrivateKeyInfo, "MIIB")), der);
    std::filesystem::current_path(folder);

    EXPECT_EQ(saved_private(read(RSA_ReadPrivateKeyInfo, data_text("private_pkcs1.pem"))), der);
    const Bytes publicKey = data_bytes("public_pkcs1.der");
    EXPECT_EQ(saved_public(read(RSA_ReadPublicKey, test::data_path("rsa/public_spki.der"))), publicKey);
    for (const char* name : {"cert_v1.der", "cert_v3_text.pem"})
        EXPECT_EQ(saved_public(read(RSA_GetPublicKeyFromCert, test::data_path(std::string("rsa/") + name))),
                  publicKey);
    EXPECT_EQ(saved_public(read(RSA_GetPublicKeyFromCert, data_text("cert_v3_text.pem"))), publicKey);
    for (const char* name : {"enc_3des.pem", "enc_aes256.pem"})
        EXPECT_EQ(saved_private(read(encrypted_reader(kPassword), data_text(name))), der) << name;
}

TEST_F(RsaStore, SaysWhyItDoesNotRead) {
    const std::string pem = data_text("private_pkcs8.pem");
    const Bytes der = pem_bytes("private_pkcs8.pem");
    const std::string line = base64(der), binary(der.begin(), der.end());
    const std::string invalid = "Not a DER, PEM or base64 file", noDer = "Not a valid DER structure";
    const std::string notPrivate = "Not a valid private key info file";
    const std::string notRsa = "Algorithm must be rsaEncryption; ", notDecrypted = "; Could not decrypt key";
    const Reader privateReader = RSA_ReadPrivateKeyInfo, certReader = RSA_GetPublicKeyFromCert;
    const struct {
        Reader reader;
        std::string input;
        int error;
        std::string text;
    } rows[] = {
        {privateReader, "no such file", OPEN_ERROR, "Cannot open file 'no such file'"},
        {privateReader, "Mykey", OPEN_ERROR, "Cannot open file 'Mykey'"},
        {privateReader, dir.path(), OPEN_ERROR, "Cannot open file '" + dir.path() + "'"},
        {privateReader, "MII,BADKEY\n", OPEN_ERROR, "Neither a key nor a file that can be opened"},
        {privateReader, data_text("private_dek_info.pem"), NOT_SUPPORTED_ERROR,
         "PEM block with header lines (Proc-Type, DEK-Info) is not supported"},
        {privateReader, dir.write("empty", ""), INVALID_DATA_ERROR, invalid},
        {privateReader, dir.write("words", "nothing of the kind"), INVALID_DATA_ERROR, invalid},
        {privateReader, dir.write("more", binary + "x"), INVALID_DATA_ERROR, invalid},
        {privateReader, dir.write("less", binary.substr(0, 600)), INVALID_DATA_ERROR, invalid},
        {privateReader, pem.substr(0, 500), INVALID_DATA_ERROR, "PEM block is empty or has no end"},
        {privateReader, "-----BEGIN X-----\n-----END X-----\n", INVALID_DATA_ERROR, noDer},
        {privateReader, line.substr(0, 400), INVALID_DATA_ERROR, noDer},
        {privateReader, data_text("private_ec.pem"), BAD_FORMAT_ERROR, notRsa + notPrivate},
        {privateReader, data_text("enc_3des.pem"), BAD_FORMAT_ERROR, notPrivate},
        {RSA_ReadPublicKey, data_text("public_ec.pem"), BAD_FORMAT_ERROR, notRsa + "Not an RSA public key"},
        {certReader, data_text("cert_ec.pem"), BAD_FORMAT_ERROR, "Could not read public key"},
        {certReader, pem, BAD_FORMAT_ERROR, "Not a valid X.509 certificate"},
        {encrypted_reader("wrong"), data_text("enc_3des.pem"), DECRYPT_ERROR,
         "Decryption error" + notDecrypted},
        {encrypted_reader(""), data_text("enc_aes256.pem"), DECRYPT_ERROR, "Decryption error" + notDecrypted},
        {encrypted_reader(kPassword), pem, DECRYPT_ERROR,
         "Invalid EncryptedPrivateKeyInfo format" + notDecrypted},
        {encrypted_reader(kPassword), data_text("enc_ec.pem"), DECRYPT_ERROR,
         notRsa + "Not valid PrivateKeyInfo data" + notDecrypted},
        {encrypted_reader(nullptr), data_text("enc_3des.pem"), BAD_PARAM_ERROR, ""},
        {encrypted_reader(kPassword), "", BAD_PARAM_ERROR, ""},
        {privateReader, "", BAD_PARAM_ERROR, ""},
        {RSA_ReadPublicKey, "", BAD_PARAM_ERROR, ""},
    };
    for (const auto& row : rows) {
        char out[8] = "before";
        EXPECT_FAILURE(row.reader(out, 7, row.input.c_str()), -row.error, row.text) << row.input;
    }
    EXPECT_EQ(RSA_ReadPublicKey(nullptr, 0, nullptr), -BAD_PARAM_ERROR);
    EXPECT_EQ(RSA_ReadEncPrivateKey(nullptr, 0, nullptr, kPassword, 0), -BAD_PARAM_ERROR);
}

TEST_F(RsaStore, SavesInTheFormThatTheOptionsName) {
    const std::string privateKey = read(RSA_ReadPrivateKeyInfo, data_text("private_pkcs8.pem"));
    const std::string publicKey = read(RSA_ReadPublicKey, test::data_path("rsa/public_pkcs1.der"));
    constexpr int both = ZUL_KEY_FORMAT_PEM | ZUL_KEY_FORMAT_PEM_ALT;
    const Bytes pkcs1 = data_bytes("public_pkcs1.der"), spki = data_bytes("public_spki.der");
    const Bytes pkcs8 = pem_bytes("private_pkcs8.pem");
    const Bytes privatePkcs1 = pem_bytes("private_pkcs1.pem");
    const struct {
        bool isPrivate;
        int options;
        const char* label; // null: DER
        const Bytes* der;
    } rows[] = {{false, 0, nullptr, &pkcs1},
                {false, ZUL_KEY_FORMAT_PEM, "RSA PUBLIC KEY", &pkcs1},
                {false, ZUL_KEY_FORMAT_PEM_ALT, "PUBLIC KEY", &spki},
                {false, both, "RSA PUBLIC KEY", &pkcs1},
                {true, 0, nullptr, &pkcs8},
                {true, ZUL_KEY_FORMAT_PEM, "PRIVATE KEY", &pkcs8},
                {true, ZUL_KEY_FORMAT_PEM_ALT, "RSA PRIVATE KEY", &privatePkcs1},
                {true, both, "PRIVATE KEY", &pkcs8}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.isPrivate << " " << row.options);
        Bytes saved =
            row.isPrivate ? saved_private(privateKey, row.options) : saved_public(publicKey, row.options);
        EXPECT_TRUE(row.isPrivate || saved == saved_public(privateKey, row.options));
        std::string expected(row.der->begin(), row.der->end());
        if (row.label != nullptr) {
            const std::string line = base64(*row.der), label = row.label;
            expected = "-----BEGIN " + label + "-----\r\n";
            for (size_t i = 0; i < line.size(); i += 60)
                expected += line.substr(i, 60) + "\r\n";
            expected += "-----END " + label + "-----\r\n";
        }
        EXPECT_EQ(std::string(saved.begin(), saved.end()), expected);
    }

    const std::string path = dir.file("encrypted");
    for (const int scheme : {0, 1, 2, 3, 4, 0x1000, 0x1023, 0x1034, 0x1045}) {
        for (const int format : {0, ZUL_KEY_FORMAT_PEM, ZUL_KEY_FORMAT_PEM_ALT, both}) {
            for (const char* password : {"password", ""}) {
                const int options = scheme | format;
                SCOPED_TRACE(testing::Message() << options << " " << password);
                EXPECT_EQ(RSA_SaveEncPrivateKey(path.c_str(), privateKey.c_str(), 3, password, options), 0);
                EXPECT_EQ(test::read_text(path).starts_with("-----BEGIN ENCRYPTED PRIVATE KEY-----\r\n"),
                          format != 0);
                EXPECT_EQ(saved_private(read(encrypted_reader(password), path)), pkcs8);
                EXPECT_EQ(encrypted_reader("Password")(nullptr, 0, path.c_str()), -DECRYPT_ERROR);
                EXPECT_TRUE(last_error().ends_with("Could not decrypt key")) << last_error();
            }
        }
    }
}

TEST_F(RsaStore, SaysWhyItDoesNotSave) {
    const std::string privateKey = read(RSA_ReadPrivateKeyInfo, data_text("private_pkcs8.pem"));
    const std::string publicKey = read(RSA_ReadPublicKey, test::data_path("rsa/public_pkcs1.der"));
    const std::string path = dir.file("out"), nowhere = dir.file("none/out");
    const auto save = [](int which, const char* file, const char* key) {
        return which == 0   ? RSA_SavePublicKey(file, key, 0)
               : which == 1 ? RSA_SavePrivateKeyInfo(file, key, 0)
                            : RSA_SaveEncPrivateKey(file, key, 1, kPassword, 0);
    };
    for (const int which : {0, 1, 2}) {
        EXPECT_FAILURE(save(which, path.c_str(), (privateKey + "A").c_str()), INVALID_DATA_ERROR,
                       "Internal key data is faulty");
        EXPECT_FAILURE(save(which, nowhere.c_str(), privateKey.c_str()), CREATE_ERROR,
                       which < 2 ? "Unable to create key file " + nowhere
                                 : "Cannot create output file '" + nowhere + "'");
        for (const char* missing : {static_cast<const char*>(nullptr), ""}) {
            EXPECT_EQ(save(which, missing, privateKey.c_str()), BAD_PARAM_ERROR);
            EXPECT_EQ(save(which, path.c_str(), missing), BAD_PARAM_ERROR);
        }
        EXPECT_TRUE(which == 0 || save(which, path.c_str(), publicKey.c_str()) == INVALID_DATA_ERROR);
    }
    EXPECT_EQ(RSA_SaveEncPrivateKey(path.c_str(), privateKey.c_str(), 1, nullptr, 0), BAD_PARAM_ERROR);
    EXPECT_FALSE(test::file_exists(path));
#ifndef _WIN32
    for (const int which : {1, 2}) {
        EXPECT_EQ(save(which, (path + std::to_string(which)).c_str(), privateKey.c_str()), 0);
        const auto permissions = std::filesystem::status(path + std::to_string(which)).permissions();
        EXPECT_EQ(static_cast<unsigned>(permissions), 0600u);
    }
#endif

    // A key string that is plain base64 opens as the key that it holds.
    EXPECT_EQ(saved_public(base64(data_bytes("public_pkcs1.der"))), data_bytes("public_pkcs1.der"));
    const Bytes pkcs1 = pem_bytes("private_pkcs1.pem");
    EXPECT_EQ(saved_private(base64(pkcs1)), pem_bytes("private_pkcs8.pem"));
    EXPECT_EQ(saved_public(base64(pkcs1)), data_bytes("public_pkcs1.der"));
}

// A file that asks for more than 10,000,000 iterations, and so for minutes, is refused at once.
TEST_F(RsaStore, RefusesHugeIterationCounts) {
    const std::string path = dir.file("enc"), cert = test::data_path("rsa/cert_v1.der");
    const std::string key = read(RSA_ReadPrivateKeyInfo, data_text("private_pkcs8.pem"));
    ASSERT_EQ(RSA_SaveEncPrivateKey(path.c_str(), key.c_str(), 0x10000, kPassword, ZUL_PBE_MD5_DES), 0);
    Bytes der = test::read_file(path);
    ASSERT_EQ(test::to_hex(der).substr(58, 10), "0203010000");
    der.insert(der.begin() + 31, 0);
    for (const size_t length : {3u, 5u, 18u, 30u})
        der[length]++;
    for (const uint32_t count : {10'000'001u, 0x7FFFFFFFu}) {
        for (size_t i = 0; i < 4; i++)
            der[31 + i] = static_cast<uint8_t>(count >> (24 - 8 * i));
        dir.write("enc", der);
        EXPECT_FAILURE(encrypted_reader(kPassword)(nullptr, 0, path.c_str()), -DECRYPT_ERROR,
                       "Iteration count is above 10000000; Could not decrypt key");
        EXPECT_FAILURE(PFX_MakeFile(dir.file("pfx").c_str(), cert.c_str(), path.c_str(), kPassword, "", 0),
                       DECRYPT_ERROR, "Iteration count is above 10000000; Could not decrypt key");
    }
}
