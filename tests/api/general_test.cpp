#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>

#include "support/module_calls.h"

TEST(ErrorLookup, CountsTheNulInItsRoom) {
    struct Case {
        int room, code, result;
        const char* text;
    };
    const Case cases[] = {
        {10, 6, 9, "Parameter"},
        {10, -6, 9, "Parameter"},
        {2, 6, 1, "P"},
        {1, 6, 29, "unchanged"},
        {0, 6, 29, "unchanged"},
        {-5, 6, 29, "unchanged"},
        {INT_MIN, 6, 29, "unchanged"},
        {64, 6, 29, "Parameter is wrong or missing"},
        {64, 0, 21, "OK, success, no error"},
        {64, 9999, 19, "Miscellaneous error"},
        {64, -299, 26, "PRNG: Catastrophic failure"},
        {64, 10, 0, "unchanged"},
        {64, 31, 0, "unchanged"},
        {64, 200, 0, "unchanged"},
        {64, 300, 0, "unchanged"},
        {64, INT_MIN, 0, "unchanged"},
        {64, INT_MAX, 0, "unchanged"},
    };
    for (const Case& c : cases) {
        char text[64] = "unchanged";
        EXPECT_EQ(ZUL_ErrorLookup(text, c.room, c.code), c.result) << c.room << " " << c.code;
        EXPECT_STREQ(text, c.text) << c.room << " " << c.code;
    }
    EXPECT_EQ(ZUL_ErrorLookup(nullptr, 0, 6), 29);
}

TEST(ErrorState, LivesUntilTheNextCallThatClearsIt) {
    unsigned char byte = 0;
    ASSERT_EQ(CNV_HexStrFromBytes(nullptr, 0, nullptr, 3), -BAD_PARAM_ERROR);
    char text[8];
    ZUL_ErrorLookup(text, sizeof text, 6);
    ZUL_ModuleName(nullptr, 0, 0);
    ZUL_Version(nullptr, nullptr);
    ZUL_CompileTime(nullptr, 0);
    ZUL_LastError(nullptr, 0);
    EXPECT_EQ(ZUL_ErrorCode(), BAD_PARAM_ERROR);
    EXPECT_EQ(CNV_HexStrFromBytes(nullptr, 0, &byte, 1), 2);
    EXPECT_EQ(ZUL_ErrorCode(), 0);
}

TEST(LastError, ShowsNamesAndIsCutToItsRoom) {
    const std::string name = "/no/such/place/" + std::string(245, 'x'); // the longest that is shown
    ASSERT_EQ(WIPE_File(name.c_str(), 0), OPEN_ERROR);
    EXPECT_EQ(test::last_error(), "Cannot open file '" + name + "'");
    char text[] = "########";
    EXPECT_EQ(ZUL_LastError(text, 5), 5);
    EXPECT_STREQ(text, "Canno");
}

TEST(LastError, ShowsNoTextThatMayBeAPrivateKey) {
    const test::TempDir dir;
    const std::string in = dir.write("in", "12345678"), out = dir.file("out"), none = dir.file("none/at/all");
    const std::string lines = "-----BEGIN PRIVATE KEY-----\nMII/SECRET\n", block(8, '0'), hex(48, '5');
    const unsigned char key[32] = {}, plain[16] = {};
    unsigned char room[16];
    char hexRoom[33];
    for (const std::string& secret : {lines, "MII/SECRET" + std::string(251, 'A')}) {
        const char* const s = secret.c_str();
        const std::function<int()> calls[] = {
            [&] { return WIPE_File(s, 0); },
            [&] { return PEM_FileFromBinFile(s, in.c_str(), "", 64); },
            [&] { return PEM_FileFromBinFile(out.c_str(), s, "", 64); },
            [&] { return PEM_FileToBinFile(out.c_str(), s); },
            [&] { return CIPHER_File(1, s, in.c_str(), key, key, "tdea-ecb", 0); },
            [&] { return CIPHER_File(1, out.c_str(), s, key, key, "tdea-ecb", 0); },
            [&] { return CIPHER_Bytes(1, room, plain, 16, key, key, s, 0); },
            [&] { return CIPHER_Bytes(1, room, plain, 16, key, key, "MIISECRET678901234567890", 0); },
            [&] { return TDEA_HexMode(hexRoom, hex.c_str(), hex.c_str(), 1, s, ""); },
            [&] { return TDEA_File(s, in.c_str(), key, 1, "ECB", key); },
            [&] { return RSA_ReadPublicKey(nullptr, 0, s); },
            [&] { return X509_QueryCert(nullptr, 0, s, "notAfter", 0); },
            [&] {
                return X509_MakeCRL(out.c_str(), in.c_str(), in.c_str(), "p", "", (secret + "=1").c_str(), 0);
            },
            [&] { return CMS_MakeSigData(out.c_str(), s, s, s, 0); },
            [&] { return PFX_MakeFile(s, s, s, "p", "f", 0); },
            [&] { return OCSP_ReadResponse(nullptr, 0, s, "", "", 0); },
        };
        for (size_t i = 0; i < std::size(calls); i++) {
            EXPECT_NE(calls[i](), 0) << i;
            EXPECT_NE(test::last_error(), "") << i;
            EXPECT_EQ(test::last_error().find("SECRET"), std::string::npos) << i << test::last_error();
        }
    }
}

TEST(Module, TellsWhatItIs) {
    char text[300];
#ifdef _WIN32
    const std::string platform = "Win64", file = "zulcore.dll";
#else
    const std::string platform = "Lin64", file = "libzulcore.so";
#endif
    EXPECT_EQ(ZUL_ModuleName(nullptr, 0, ZUL_MODULE_PLATFORM), 5);
    EXPECT_EQ(ZUL_ModuleName(text, 5, ZUL_MODULE_PLATFORM), 5);
    EXPECT_EQ(text, platform);
    EXPECT_EQ(ZUL_ModuleName(text, 3, ZUL_MODULE_PLATFORM), 3);
    EXPECT_EQ(text, platform.substr(0, 3));

    const int length = ZUL_ModuleName(text, 299, 0);
    const std::string path = text;
    EXPECT_EQ(static_cast<size_t>(length), path.size());
    EXPECT_EQ(ZUL_ModuleName(nullptr, 0, 0), length);
    EXPECT_EQ(path.substr(path.size() - file.size()), file);
    EXPECT_TRUE(std::filesystem::path(path).is_absolute()) << path;

    WIPE_Data(text, 1);
    EXPECT_EQ(ZUL_ModuleName(text, 299, 1), -BAD_FLAG_ERROR);
    EXPECT_EQ(ZUL_ErrorCode(), 0);
    EXPECT_EQ(ZUL_Version(nullptr, nullptr), 360);

    EXPECT_EQ(ZUL_CompileTime(nullptr, 0), 20);
    EXPECT_EQ(ZUL_CompileTime(text, 299), 20);
    EXPECT_EQ(text[3], ' ');
    EXPECT_EQ(text[6], ' ');
    EXPECT_EQ(text[11], ' ');
    EXPECT_EQ(text[14], ':');
    EXPECT_EQ(ZUL_CompileTime(text, 3), 3);
}

TEST(WipeData, ZeroesOrRefuses) {
    unsigned char bytes[5] = {1, 2, 3, 4, 5};
    EXPECT_EQ(WIPE_Data(bytes + 1, 3), 0);
    EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + 5), (std::vector<unsigned char>{1, 0, 0, 0, 5}));
    for (const int length : {0, -1, INT_MIN})
        EXPECT_RESULT(WIPE_Data(bytes, length), BAD_PARAM_ERROR);
    EXPECT_EQ(WIPE_Data(nullptr, 10), BAD_PARAM_ERROR);
}

TEST(WipeFile, OverwritesAndDeletes) {
    const test::TempDir dir;
    for (const size_t size : {0u, 1u, 4095u, 4096u, 4097u, 20000u}) {
        const std::string path = dir.write("secret", std::string(size, 'S'));
        const std::string other = dir.file("other name of the same file");
        std::filesystem::create_hard_link(path, other);
        EXPECT_EQ(WIPE_File(path.c_str(), 12345), 0);
        EXPECT_FALSE(test::file_exists(path));
        const std::vector<uint8_t> left = test::read_file(other);
        EXPECT_EQ(left.size(), size);
        EXPECT_EQ(std::count(left.begin(), left.end(), 0), static_cast<long>(size));
        std::filesystem::remove(other);
    }
}

TEST(WipeFile, RefusesWhatItCannotWipe) {
    const test::TempDir dir;
    const std::string readOnly = dir.write("read-only", "kept");
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read);
    const std::string missing = dir.file("missing");
    const struct {
        const char* path;
        int code;
    } cases[] = {{nullptr, NULL_ERROR},
                 {"", OPEN_ERROR},
                 {missing.c_str(), OPEN_ERROR},
                 {dir.path().c_str(), OPEN_ERROR},
                 {readOnly.c_str(), OPEN_ERROR}};
    for (const auto& c : cases)
        EXPECT_RESULT(WIPE_File(c.path, 0), c.code) << (c.path != nullptr ? c.path : "null");
    EXPECT_EQ(test::read_text(readOnly), "kept");
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_all);
}
