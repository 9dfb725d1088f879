/*
 * Encodes JSON from standard input into the serializer's text form, and decodes such a message, or
 * its raw bytes, back to JSON, with JsonBridge converting the values. RunSerializer parses the
 * options, loads the key file if one is named, and then runs Encode or Decode. The key has to be
 * loaded first: LoadKey sets it through a local Serializer, and Decode later opens envelopes with
 * a static function that is given only the bytes.
 */
#include "SerializerCommand.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "InspectText.h"
#include "JsonBridge.h"
#include "serializer/Serializer.h"
#include "serializer/WireTag.h"

namespace inspect {

namespace {

constexpr int kBadInput = 1;
constexpr int kBadUsage = 2;

// The key file holds the 24-byte key and then the 8-byte vector, each as hexadecimal digits
// on a line of its own. The key is never printed.
void LoadKey(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        throw std::runtime_error("cannot read the key file " + path);
    }
    std::string keyHex;
    std::string ivHex;
    std::getline(file, keyHex);
    std::getline(file, ivHex);
    Ostrel::Serializer s;
    try {
        s.CryptoKey(Ostrel::Serializer::DecodeBytes(Trim(keyHex)));
        s.CryptoIv(Ostrel::Serializer::DecodeBytes(Trim(ivHex)));
    } catch (const std::exception&) {
        // A fixed text replaces the caught message, so nothing the decoder may have quoted from
        // the key reaches standard error.
        throw std::runtime_error(
            "the key file must hold a 24-byte key and an 8-byte vector in hexadecimal");
    }
}

int Encode(std::istream& in, std::ostream& out) {
    Ostrel::Serializer s;
    out << s.EncodeToString(FromJson(ReadAll(in))) << '\n';
    return 0;
}

int Decode(bool raw, bool keyLoaded, std::istream& in, std::ostream& out, std::ostream& err) {
    const std::string input = ReadAll(in);
    Ostrel::Serializer s;
    // Raw input is taken byte for byte; text input is trimmed first, so a newline at its end does
    // not matter.
    core::Bytes bytes = raw ? core::Bytes(input.begin(), input.end())
                            : s.DecodeFromString(Trim(input), "-", false).AsBytes();
    // Name and open the envelopes one by one; what is left is a plain message.
    for (int layer = 0;
         bytes.size() >= 3 && (bytes[2] == Ostrel::TagByte(Ostrel::WireTag::Encrypted) ||
                               bytes[2] == Ostrel::TagByte(Ostrel::WireTag::Compressed));
         ++layer) {
        // layer is the number of envelopes already opened, so exactly kMaxEnvelopes can be opened
        // and the next one throws. The loop condition tests the size first because the tag is the
        // third byte.
        if (layer >= Ostrel::Serializer::kMaxEnvelopes) {
            throw std::runtime_error("envelopes nested deeper than " +
                                     std::to_string(Ostrel::Serializer::kMaxEnvelopes));
        }
        const bool compressed = bytes[2] == Ostrel::TagByte(Ostrel::WireTag::Compressed);
        // Tested at each layer, so a message that is only compressed needs no key. In a compressed
        // message that holds an encrypted one, the outer envelope is opened and reported before
        // this throws.
        if (!compressed && !keyLoaded) {
            // Without its key the cipher text reads as noise; say so rather than print it.
            throw std::runtime_error(
                "the message is encrypted (Triple-DES): give its key with --key-file");
        }
        // Taken before the next line replaces bytes, as the report gives both sizes.
        const size_t outer = bytes.size();
        bytes = Ostrel::Serializer::OpenEnvelope(bytes);
        // Goes to standard error, outermost envelope first, so that standard output holds nothing
        // but the JSON.
        err << "envelope: " << (compressed ? "compressed (bzip2)" : "encrypted (Triple-DES)")
            << ", " << outer << " bytes hold a message of " << bytes.size() << " bytes\n";
    }
    // The whole text is built before anything is written, so a message that fails to decode or is
    // too large leaves standard output empty.
    out << ToJson(s.Decode(bytes)) << '\n';
    return 0;
}

}  // namespace

int RunSerializer(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                  std::ostream& err) {
    if (args.empty() || (args[0] != "encode" && args[0] != "decode")) {
        err << "usage: arena-inspect serializer encode|decode [--raw] [--key-file PATH]\n";
        return kBadUsage;
    }
    bool raw = false;
    std::string keyFile;
    // encode takes no options, so both names are unknown to it. A --key-file without a path after
    // it is reported as unknown too.
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--raw" && args[0] == "decode") {
            raw = true;
        } else if (args[i] == "--key-file" && args[0] == "decode" && i + 1 < args.size()) {
            // Moves past the path, so the loop does not take it for an option.
            keyFile = args[++i];
        } else {
            err << "arena-inspect: unknown option " << args[i] << '\n';
            return kBadUsage;
        }
    }
    try {
        if (!keyFile.empty()) {
            LoadKey(keyFile);
        }
        // LoadKey throws when it fails, so at this point a file name that is set means the key is
        // loaded.
        return args[0] == "encode" ? Encode(in, out) : Decode(raw, !keyFile.empty(), in, out, err);
    } catch (const std::exception& e) {
        err << "arena-inspect: " << OneLine(e.what()) << '\n';
        return kBadInput;
    }
}

}  // namespace inspect
