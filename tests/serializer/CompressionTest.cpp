/*
 * Checks the gzip compression of JSON text and the class-part table of QGSerializationFormater.
 * Values go through ZipJSON and back through UnZip, which must return the same compact text, or an
 * empty optional when the bytes cannot be unpacked. The class-part test works on shared static
 * state, so the order of its calls matters: Clear has to come before the first accepted
 * AddClassPart.
 */
#include <nlohmann/json.hpp>

#include <string>

#include "SerializerTestSupport.h"
#include "core/Json.h"
#include "serializer/Compression.h"
#include "serializer/QGSerializationFormater.h"

namespace {

using core::Bytes;
using core::Value;

using CompressionTest = sertest::SerializerTest;

TEST_F(CompressionTest, ZippedJsonUnzipsToItsCompactText) {
    const Value v = Value::Table({{"name", "Zoé"}, {"levels", Value::List({1, 2, 3})}});
    const auto zipped = Compression::ZipJSON(v);
    ASSERT_TRUE(zipped);
    // A gzip stream has a 10-byte header and an 8-byte trailer, so fewer than 18 bytes cannot be
    // one. The fatal assertion also guards the two index reads below.
    ASSERT_GE(zipped->size(), 18u);
    EXPECT_EQ((*zipped)[0], 0x1F) << "gzip magic";
    EXPECT_EQ((*zipped)[1], 0x8B);
    EXPECT_EQ(Compression::UnZip(*zipped), core::ToJson(v));
    EXPECT_EQ(Compression::UnZip(*Compression::ZipJSON(nlohmann::json{{"a", 1}})), "{\"a\":1}");
}

TEST_F(CompressionTest, BadInputGivesNothing) {
    const Bytes good = *Compression::ZipJSON(Value::Table({{"k", std::string(500, 'x')}}));
    const Bytes truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    Bytes corrupt = good;
    // Flipping every bit of the middle byte keeps the length right, so this failure has to come
    // from the content and not from missing bytes.
    corrupt[good.size() / 2] ^= 0xFF;
    for (const Bytes& bad : {Bytes{}, Bytes{'{', '}'}, truncated, corrupt}) {
        EXPECT_FALSE(Compression::UnZip(bad).has_value());
    }
}

TEST_F(CompressionTest, ByteOrderMarksChooseTheTextEncoding) {
    // gzip of EF BB BF 'h' 'i' and of FF FE 'h' 0 'i' 0, made with the gzip tool.
    const Bytes utf8Bom =
        sertest::Hex("1F 8B 08 00 00 00 00 00 00 03 7B BF 7B 7F 46 26 00 F6 EF 9D F1 05 00 00 00");
    const Bytes utf16Bom = sertest::Hex(
        "1F 8B 08 00 00 00 00 00 00 03 FB FF 2F 83 21 93 01 00 51 EB AF E8 06 00 00 00");
    EXPECT_EQ(Compression::UnZip(utf8Bom), "hi");
    EXPECT_EQ(Compression::UnZip(utf16Bom), "hi");
}

TEST_F(CompressionTest, ClassPartsAreKeptPerClass) {
    EXPECT_THROW(QGSerializationFormater::AddClassPart("A", core::Table::Make()), std::logic_error);
    QGSerializationFormater::Clear();
    const Value first = Value::Table({{"hp", 1}});
    const Value second = Value::Table({{"hp", 2}});
    QGSerializationFormater::AddClassPart("HeritablePersistentObject", first.AsTable());
    // Taken between the two additions on purpose: it must show the second part, which replaces the
    // first under the same class name.
    const Value out = QGSerializationFormater::GenerateSerializedObject();
    QGSerializationFormater::AddClassPart("HeritablePersistentObject", second.AsTable());
    EXPECT_EQ(out.AsTable()->Count(), 1u) << "the same table, changed by the later call";
    EXPECT_EQ(out.AsTable()
                  ->Get("HeritablePersistentObject")
                  .AsTable()
                  ->Get("properties")
                  .SharedIdentity(),
              second.SharedIdentity());
}

}  // namespace
