#pragma once

// Shared helpers for the tests: paths into the source tree, scratch folders
// and GBK texts written readably.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

#ifdef _WIN32
#include "gbkcodec.h"
#else
#include <iconv.h>
#endif

namespace galewright::test {

inline std::filesystem::path sourceDir() { return GALEWRIGHT_SOURCE_DIR; }
inline std::filesystem::path binDir() { return GALEWRIGHT_BIN_DIR; }
inline std::filesystem::path testData(std::string_view name) { return sourceDir() / "tests" / "data" / name; }
inline std::filesystem::path dataDir() { return sourceDir() / "data"; }

// A fresh directory under the system's temporary folder, removed with the object.
class ScratchDir {
public:
    ScratchDir()
    {
        static std::mt19937_64 generator{std::random_device{}()};
        const auto base = std::filesystem::temp_directory_path();
        for (int attempt = 0; attempt < 100; ++attempt) {
            path_ = base / ("galewright-test-" + std::to_string(generator() % 1000000000000ULL));
            if (std::filesystem::create_directory(path_))
                return;
        }
        throw std::runtime_error("cannot make a scratch folder");
    }
    ~ScratchDir()
    {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string file(std::string_view name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Bytes that look like nothing in particular, the same for the same seed.
inline std::string randomBytes(std::size_t size, unsigned seed)
{
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes(size, '\0');
    for (auto& c : bytes)
        c = static_cast<char>(byte(generator));
    return bytes;
}

inline std::string repeated(std::string_view piece, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

// The GBK bytes of a UTF-8 literal, so that tests can say gbk("错误").
inline std::string gbk(std::string_view utf8)
{
#ifdef _WIN32
    // No iconv here: the codec's table, which the tests check against iconv on Linux.
    if (auto bytes = GbkCodec::fromUtf8(utf8))
        return *bytes;
    throw std::runtime_error("not representable in GBK");
#else
    iconv_t cd = iconv_open("GBK", "UTF-8");
    std::string out(utf8.size() * 2 + 4, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* to = out.data();
    std::size_t toLeft = out.size();
    const std::size_t result = iconv(cd, &in, &inLeft, &to, &toLeft);
    iconv_close(cd);
    if (result == static_cast<std::size_t>(-1))
        throw std::runtime_error("not representable in GBK");
    out.resize(out.size() - toLeft);
    return out;
#endif
}

// Where the program finds a name it holds as GBK bytes (as its command line
// and settings files give them): on Windows the file named by the characters
// those bytes spell, elsewhere the file named by the bytes themselves.
inline std::filesystem::path gbkNamed(const std::string& bytes)
{
#ifdef _WIN32
    const std::string utf8 = GbkCodec::toUtf8(bytes);
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
#else
    return bytes;
#endif
}

// A path of the test's own (written as UTF-8 in its source) in the form a
// file call takes, on every system.
inline std::filesystem::path utf8Named(std::string_view utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// The system's own separator, which the program's absolute paths use.
inline std::string separator() { return std::string(1, static_cast<char>(std::filesystem::path::preferred_separator)); }

} // namespace galewright::test
