// The Serializer against nlohmann-json on a start-up-sized reply (about 1 MB of nested tables
// and lists): binary encode/decode of core::Value trees versus JSON text dump/parse.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <string>

#include "core/Json.h"
#include "core/Value.h"
#include "serializer/Serializer.h"

namespace {

using core::Value;

// Builds a repeatable text of count words, so two runs measure the same data. The step of 3 shares
// no factor with 8, so eight words in a row differ before the cycle starts again. Seed 1 with
// count 4 picks indexes 7, 2, 5, 0: "league hero ember arena". Seeds that differ by 8 give the
// same text, and a seed must not be negative, or the index could fall below zero.
std::string Words(int seed, int count) {
    static const char* words[] = {"arena", "flick", "hero",  "shield",
                                  "storm", "ember", "frost", "league"};
    std::string s;
    for (int i = 0; i < count; ++i) {
        if (i)
            s += ' ';
        s += words[(seed * 7 + i * 3) % 8];
    }
    return s;
}

// Sections shaped like the start-up download: records of ints, floats and texts with small
// nested tables and lists.
Value StartupReply() {
    auto heroes = core::List::Make();
    for (int i = 0; i < 600; ++i) {
        auto skills = core::List::Make();
        // Ids stay unique across heroes while k is below 10: hero 2 gets 20, 21 and 22.
        for (int k = 0; k < 3; ++k)
            skills->Add(Value::Table({{"id", i * 10 + k}, {"level", k + 1}}));
        // Hero 9, for example, gets rarity 4, cost 109, attack 59 and speed 2.0. Speeds move in
        // quarter steps from 1.5 to 3.0, which a float holds exactly.
        heroes->Add(Value::Table(
            {{"id", i},
             {"name", "Hero " + std::to_string(i)},
             {"rarity", i % 5},
             {"cost", 100 + i},
             {"stats", Value::Table({{"hp", 1000 + i},
                                     {"attack", 50 + i % 40},
                                     {"speed", 1.5f + static_cast<float>(i % 7) * 0.25f}})},
             {"skills", Value(skills)},
             {"description", Words(i, 12)}}));
    }
    auto images = core::List::Make();
    for (int i = 0; i < 5000; ++i) {
        images->Add(Value::Table({{"category", i % 2 ? "entity/icon" : "entity/full"},
                                  {"name", "picture_" + std::to_string(i) + ".png"},
                                  {"version", i % 9 + 1}}));
    }
    auto defines = core::Table::Make();
    for (int i = 0; i < 3000; ++i) {
        const std::string key = "DEFINE_" + std::to_string(i);
        // The kind of value rotates with the index, mixing the kinds within one table: 0 stores
        // the int 0, 1 stores the float 0.125, 2 stores a four-word text.
        if (i % 3 == 0)
            defines->Set(key, i);
        else if (i % 3 == 1)
            defines->Set(key, static_cast<float>(i) / 8.0f);
        else
            defines->Set(key, Words(i, 4));
    }
    auto quests = core::List::Make();
    for (int i = 0; i < 800; ++i) {
        quests->Add(
            Value::Table({{"id", i},
                          {"goal", 10 + i % 50},
                          {"progress", i % 10},
                          {"reward", Value::Table({{"gold", 50 * (i % 4 + 1)}, {"gems", i % 3}})},
                          {"title", Words(i, 5)},
                          {"done", i % 4 == 0}}));
    }
    return Value::Table({{"success", true},
                         {"player", Value::Table({{"id", 4242},
                                                  {"nickname", "Flicker"},
                                                  {"gold", 12000},
                                                  {"gems", 310},
                                                  {"level", 27}})},
                         {"heroes", Value(heroes)},
                         {"image_versions", Value(images)},
                         {"defines", Value(defines)},
                         {"daily_quest", Value(quests)}});
}

// Copies a tree recursively into the library's own type, so that the nlohmann cases measure that
// library without core::Value in the loop.
nlohmann::json ToNlohmann(const Value& v) {
    switch (v.kind()) {
        case core::ValueKind::Null:
            return nullptr;
        case core::ValueKind::Bool:
            return v.AsBool();
        case core::ValueKind::Int32:
            return v.AsInt32();
        case core::ValueKind::Float:
            // The library keeps floating-point numbers as double. Widening is exact, but the
            // shortest text of the double can be longer: 0.1f would print as 0.10000000149011612.
            // The eighths and quarters used here stay short.
            return static_cast<double>(v.AsFloat());
        case core::ValueKind::Text:
            return v.AsText();
        case core::ValueKind::List: {
            // Made an array explicitly, because a default json is null and an empty list would
            // then be written as null instead of [].
            nlohmann::json a = nlohmann::json::array();
            for (const Value& item : *v.AsList())
                a.push_back(ToNlohmann(item));
            return a;
        }
        case core::ValueKind::Table: {
            nlohmann::json o = nlohmann::json::object();
            for (const auto& [key, item] : *v.AsTable())
                o[key.AsText()] = ToNlohmann(item);
            return o;
        }
        // A kind without a case above becomes null with no error. If StartupReply gains such a
        // kind, add a case here, or the JSON side would carry less data than the Serializer.
        default:
            return nullptr;
    }
}

// Built on the first call and then shared by reference, so the encoders all start from the same
// tree.
const Value& Reply() {
    static const Value reply = StartupReply();
    return reply;
}

const core::Bytes& Message() {
    static const core::Bytes message = Ostrel::Serializer().Encode(Reply());
    return message;
}

const nlohmann::json& JsonReply() {
    // Keep the equals sign: brace initialization can wrap the value in a one-element array.
    static const nlohmann::json json = ToNlohmann(Reply());
    return json;
}

const std::string& JsonText() {
    static const std::string text = JsonReply().dump();
    return text;
}

void BM_SerializerEncode(benchmark::State& state) {
    Ostrel::Serializer serializer;
    for (auto _ : state) {
        core::Bytes bytes = serializer.Encode(Reply());
        benchmark::DoNotOptimize(bytes.data());
    }
    // The rate counts this format's own encoded size. Formats differ in size for the same reply,
    // so compare them by time per pass rather than by bytes per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Message().size()));
    state.counters["message_bytes"] = static_cast<double>(Message().size());
}

void BM_SerializerDecode(benchmark::State& state) {
    Ostrel::Serializer serializer;
    for (auto _ : state) {
        // The tree is destroyed at the end of the pass, so the measured time includes freeing it
        // as well as building it.
        Value value = serializer.Decode(Message());
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Message().size()));
}

void BM_NlohmannJsonDump(benchmark::State& state) {
    for (auto _ : state) {
        std::string text = JsonReply().dump();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * JsonText().size()));
    state.counters["text_bytes"] = static_cast<double>(JsonText().size());
}

void BM_NlohmannJsonParse(benchmark::State& state) {
    for (auto _ : state) {
        // Ends in a nlohmann tree, without the step to core::Value; BM_CoreJsonParse is the closer
        // match to BM_SerializerDecode, since both produce a Value.
        nlohmann::json json = nlohmann::json::parse(JsonText());
        benchmark::DoNotOptimize(json);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * JsonText().size()));
}

// The JSON text path of our own values (core::ParseJson and core::ToJson, over nlohmann-json):
// what a JSON reply would cost the client, which keeps its data in core::Value trees.
const std::string& CoreJsonText() {
    static const std::string text = core::ToJson(Reply());
    return text;
}

void BM_CoreJsonWrite(benchmark::State& state) {
    for (auto _ : state) {
        std::string text = core::ToJson(Reply());
        benchmark::DoNotOptimize(text.data());
    }
    // Uses the length of the text core::ToJson wrote, not of JsonText, since the two writers need
    // not spell the reply alike.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * CoreJsonText().size()));
}

void BM_CoreJsonParse(benchmark::State& state) {
    for (auto _ : state) {
        Value value = core::ParseJson(CoreJsonText());
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * CoreJsonText().size()));
}

}  // namespace

BENCHMARK(BM_CoreJsonWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoreJsonParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SerializerEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SerializerDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NlohmannJsonDump)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NlohmannJsonParse)->Unit(benchmark::kMillisecond);
