/*
 * Covers the path from JSON text to a parsed node and from there to the program's own value tree.
 * Conversion must keep document order, turn numbers into doubles and refuse a node whose shape
 * differs from the one asked for. Parse failures must arrive as one error type that carries a
 * position.
 */
#include "core/JsonNode.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "core/TextForm.h"

namespace {

TEST(JsonNodeTest, NodesBecomeValuesInDocumentOrder) {
    const core::JsonNode node =
        core::ParseJsonNode(R"({"z": 1, "a": [true, "t", 2.5, null], "m": {"k": -3}})");
    const core::Value value = core::JsonNodeToValue(&node);
    ASSERT_TRUE(value.IsTable());
    const core::Table& table = *value.AsTable();
    // The keys are single letters, so joining them lets one comparison check their order.
    std::string keys;
    for (const auto& [key, member] : table) {
        keys += core::ToText(key);
    }
    EXPECT_EQ(keys, "zam");
    EXPECT_EQ(table.Get("z").kind(), core::ValueKind::Double) << "integers too";
    const core::List& list = *table.Get("a").AsList();
    ASSERT_EQ(list.Count(), 4u);
    EXPECT_TRUE(list.At(0).AsBool());
    EXPECT_EQ(list.At(1).AsText(), "t");
    EXPECT_EQ(list.At(2).ToDouble(), 2.5);
    EXPECT_TRUE(list.At(3).IsNull());
    EXPECT_EQ(table.Get("m").AsTable()->Get("k").ToDouble(), -3.0);
    EXPECT_TRUE(core::JsonNodeToValue(nullptr).IsNull());
}

TEST(JsonNodeTest, AShapeOtherThanTheOneAskedIsRefused) {
    const core::JsonNode array = core::ParseJsonNode("[1]");
    const core::JsonNode object = core::ParseJsonNode("{}");
    const core::JsonNode null = core::ParseJsonNode("null");
    EXPECT_THROW(core::JsonNodeToValue(&array, core::JsonShape::Object), core::JsonKindError);
    EXPECT_THROW(core::JsonNodeToValue(&object, core::JsonShape::Array), core::JsonKindError);
    // A JSON null passes the shape check and becomes a null value, unlike an array where an object
    // is asked for.
    EXPECT_TRUE(core::JsonNodeToValue(&null, core::JsonShape::Object).IsNull());
    // JSON text cannot express a binary node, so it is built directly.
    const core::JsonNode binary = core::JsonNode::binary({1, 2});
    try {
        core::JsonNodeToValue(&binary);
        ADD_FAILURE() << "a binary node has no value form";
    } catch (const core::JsonKindError& error) {
        EXPECT_EQ(std::string(error.what()), "unexpected type : binary");
    }
}

TEST(JsonNodeTest, BadOrTooDeepTextFailsOnceWithItsPosition) {
    try {
        core::ParseJsonNode(R"({"a": tru})");
        ADD_FAILURE() << "bad text parsed";
    } catch (const core::JsonError& error) {
        EXPECT_GT(error.position(), 0u);
    }
    // The brackets are balanced, so the nesting, one level past the limit, is the only thing wrong
    // with this text.
    const int depth = core::JsonLimits::MaxDepth + 1;
    const std::string deep = std::string(depth, '[') + std::string(depth, ']');
    EXPECT_THROW(core::ParseJsonNode(deep), core::JsonError);
    const std::string fits(core::JsonLimits::MaxDepth, '[');
    EXPECT_NO_THROW(core::ParseJsonNode(fits + std::string(fits.size(), ']')));
}

}  // namespace
