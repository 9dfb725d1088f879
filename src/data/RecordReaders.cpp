/*
 * Shared helpers that check and read fields of received records, throwing MalformedRecord when a
 * table or list is of the wrong kind.
 */
#include "data/RecordReaders.h"

#include "app/util/HashtableExtensions.h"
#include "data/GDDefines.h"

namespace records {

const core::Table& TableOf(const core::Value& entry, const std::string& what) {
    if (!entry.IsTable()) {
        throw MalformedRecord(what + " is not a table (" + core::KindName(entry.kind()) + ")");
    }
    // The reference points into the entry's own table, so the entry must outlive its use.
    return *entry.AsTable();
}

const core::List& ListOf(const core::Table& table, const char* key) {
    const core::Value& value = table.Get(key);
    if (!value.IsList()) {
        throw MalformedRecord(std::string(key) + " is not a list (" + core::KindName(value.kind()) +
                              ")");
    }
    return *value.AsList();
}

int32_t RelationId(const core::Table& table, const char* key) {
    // Only a missing or null key gives -1; a value that is set but unreadable still fails in
    // getInt.
    return HashtableExtensions::isSet(table, key) ? HashtableExtensions::getInt(table, key) : -1;
}

std::optional<std::string> ExpandedText(const core::Table& table, const char* key) {
    return GDDefines::replaceText(HashtableExtensions::getString(table, key));
}

// Fills the guide in place, so an id that fails to parse leaves the earlier fields already
// written.
void ReadHeroGuide(const core::Table& entry, HeroGuide& guide) {
    guide.caption = ExpandedText(entry, "caption");
    guide.play_style = ExpandedText(entry, "play_style");
    guide.story = ExpandedText(entry, "story");
    guide.tips = ExpandedText(entry, "tips");
    // Unlike the texts above, the video is kept as read, without placeholder expansion.
    guide.video = HashtableExtensions::getString(entry, "video");
    guide.work_with_item1 = RelationId(entry, "work_with_item1");
    guide.work_with_item2 = RelationId(entry, "work_with_item2");
    guide.work_with_hero1 = RelationId(entry, "work_with_hero1");
    guide.work_with_hero2 = RelationId(entry, "work_with_hero2");
    guide.strong_against_hero = RelationId(entry, "strong_against_hero");
    guide.weak_against_hero = RelationId(entry, "weak_against_hero");
}

}  // namespace records
