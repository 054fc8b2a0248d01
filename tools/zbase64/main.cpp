// zbase64 encode IN OUT | zbase64 decode IN OUT
// Encodes a file as Base64 text in lines of 76 characters, or decodes such a
// text (line breaks and blanks ignored, anything else invalid).
#include "platform/core/base64.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {
bool readAll(const char* path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return !in.bad();
}

bool writeAll(const char* path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

int usage()
{
    std::cerr << "usage: zbase64 encode IN OUT\n       zbase64 decode IN OUT\n";
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return usage();
    const bool encode = std::strcmp(argv[1], "encode") == 0;
    if (!encode && std::strcmp(argv[1], "decode") != 0)
        return usage();
    std::string input;
    if (!readAll(argv[2], input)) {
        std::cerr << "zbase64: cannot read " << argv[2] << '\n';
        return 1;
    }
    std::string output;
    if (encode) {
        output = Base64::encode(input, 76);
    } else {
        std::string error;
        if (!Base64::decode(input, output, &error)) {
            std::cerr << "zbase64: " << argv[2] << ": " << error << '\n';
            return 1;
        }
    }
    if (!writeAll(argv[3], output)) {
        std::cerr << "zbase64: cannot write " << argv[3] << '\n';
        std::remove(argv[3]);
        return 1;
    }
    return 0;
}
