/*
 * Finds the build id of the loaded module that contains this code. BuildStamp passes an address
 * from its own code to Visit, which picks the module whose loaded segments cover it and hands that
 * module's note segments to BuildIdIn. The search runs once and its result is kept; the id is raw
 * bytes, not printable text.
 */
#include "core/BuildStamp.h"

#include <elf.h>
#include <link.h>

#include <cstdint>
#include <cstring>

namespace core {
namespace {

struct Search {
    uintptr_t address = 0;  // an address inside the module looked for
    std::string id;
};

// Rounds up to a multiple of 4, so 5 becomes 8 and 8 stays 8.
size_t Align4(size_t n) {
    return (n + 3) & ~size_t{3};
}

// The build id among a note segment's notes, or empty.
std::string BuildIdIn(const uint8_t* notes, size_t size) {
    size_t at = 0;
    while (at + sizeof(ElfW(Nhdr)) <= size) {
        ElfW(Nhdr) header;
        std::memcpy(&header, notes + at, sizeof header);
        const size_t name = at + sizeof header;
        const size_t desc = name + Align4(header.n_namesz);
        const size_t next = desc + Align4(header.n_descsz);
        // A note that runs past the segment, or a step that does not move forward, ends the search
        // without an id.
        if (next > size || next <= at)
            return {};
        // The name size of 4 counts the terminating zero of "GNU".
        if (header.n_type == NT_GNU_BUILD_ID && header.n_namesz == 4 &&
            std::memcmp(notes + name, "GNU", 4) == 0 && header.n_descsz > 0)
            return std::string(reinterpret_cast<const char*>(notes + desc), header.n_descsz);
        at = next;
    }
    return {};
}

int Visit(dl_phdr_info* info, size_t, void* data) {
    auto& search = *static_cast<Search*>(data);
    bool inside = false;
    for (ElfW(Half) i = 0; i < info->dlpi_phnum && !inside; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        const uintptr_t start = info->dlpi_addr + segment.p_vaddr;
        inside = segment.p_type == PT_LOAD && search.address >= start &&
                 search.address < start + segment.p_memsz;
    }
    // Returning 0 lets dl_iterate_phdr go on to the next module; the 1 below stops it, even when
    // the right module has no id.
    if (!inside)
        return 0;
    for (ElfW(Half) i = 0; i < info->dlpi_phnum && search.id.empty(); ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type == PT_NOTE)
            search.id =
                BuildIdIn(reinterpret_cast<const uint8_t*>(info->dlpi_addr + segment.p_vaddr),
                          segment.p_memsz);
    }
    return 1;
}

}  // namespace

const std::string& BuildStamp() {
    static const std::string stamp = [] {
        Search search;
        search.address = reinterpret_cast<uintptr_t>(&BuildIdIn);
        dl_iterate_phdr(&Visit, &search);
        return search.id;
    }();
    return stamp;
}

}  // namespace core
