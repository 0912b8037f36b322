// The library file itself: which libraries it needs and which names it shows.
// The program binds by name, so any other visible name or dependency is a leak.
#include <elf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// The list keeps file order and repeats, while the set sorts the names, so a comparison does not
// depend on the order of the symbol table.
struct DynamicInfo {
    std::vector<std::string> needed;
    std::set<std::string> exportedFunctions;
};

// Loads the whole file and reads the ELF structures in place, so the path must name a 64-bit ELF
// file in the host's byte order. A missing file, or one shorter than the ELF header, gives empty
// results, which neither test accepts.
DynamicInfo ReadDynamic(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    DynamicInfo info;
    if (file.size() < sizeof(Elf64_Ehdr))
        return info;
    auto *eh = reinterpret_cast<const Elf64_Ehdr *>(file.data());
    auto *sh = reinterpret_cast<const Elf64_Shdr *>(file.data() + eh->e_shoff);
    for (int i = 0; i < eh->e_shnum; i++) {
        const Elf64_Shdr &s = sh[i];
        // For the dynamic and the dynamic symbol section, sh_link is the index of the string table
        // their names are offsets into.
        const char *strings = file.data() + sh[s.sh_link].sh_offset;
        if (s.sh_type == SHT_DYNAMIC) {
            auto *d = reinterpret_cast<const Elf64_Dyn *>(file.data() + s.sh_offset);
            // The section may be padded after its end mark, so the walk stops at the first DT_NULL
            // and not only at the section size.
            for (size_t k = 0; k < s.sh_size / sizeof(Elf64_Dyn) && d[k].d_tag != DT_NULL; k++)
                if (d[k].d_tag == DT_NEEDED)
                    info.needed.push_back(strings + d[k].d_un.d_val);
        } else if (s.sh_type == SHT_DYNSYM) {
            auto *sym = reinterpret_cast<const Elf64_Sym *>(file.data() + s.sh_offset);
            for (size_t k = 0; k < s.sh_size / sizeof(Elf64_Sym); k++) {
                // Undefined entries are imports, such as the C library functions called here;
                // counting them would make each import look like an export.
                bool defined = sym[k].st_shndx != SHN_UNDEF;
                bool global = ELF64_ST_BIND(sym[k].st_info) == STB_GLOBAL;
                bool visible = ELF64_ST_VISIBILITY(sym[k].st_other) == STV_DEFAULT;
                if (defined && global && visible && ELF64_ST_TYPE(sym[k].st_info) == STT_FUNC)
                    info.exportedFunctions.insert(strings + sym[k].st_name);
            }
        }
    }
    return info;
}

} // namespace

TEST(LinkLibraryFile, NeedsOnlyTheCLibraryAndThreads)
{
    DynamicInfo info = ReadDynamic(MIRELO_BIN_DIR "/libTelvane.so");
    ASSERT_FALSE(info.needed.empty());
    for (const auto &lib : info.needed) {
        // rfind at position 0 is a prefix test, so the version suffix does not matter: "libc.so.6"
        // passes, while "libcrypt.so.1" does not.
        bool system = lib.rfind("libc.so", 0) == 0 || lib.rfind("libpthread.so", 0) == 0
                      || lib.rfind("ld-linux", 0) == 0;
        bool sanitizer = lib.rfind("libasan.so", 0) == 0 || lib.rfind("libubsan.so", 0) == 0;
        EXPECT_TRUE(system || sanitizer) << lib;
    }
}

TEST(LinkLibraryFile, ShowsTheExportsAndNothingElse)
{
    DynamicInfo info = ReadDynamic(MIRELO_BIN_DIR "/libTelvane.so");
    std::set<std::string> expected = {
        "bInitNetwork", "bEndNetwork",    "bSendMessage",  "bReceiveMessage", "bBufferToMessage",
        "bGetDllError", "bGetDllVersion", "Run",           "bReadTick",       "bSetNotification",
        "bWaitMessage", "bSetTurnaround", "bGetPortError", "bGetLostAnswers"};
    // The sets must be equal, so a missing export fails the test just as an extra one does.
    std::set<std::string> ours;
    // Names the sanitizer runtime adds to an instrumented build are not ours.
    for (const auto &name : info.exportedFunctions)
        if (name.rfind("__", 0) != 0 && name.rfind("_init", 0) != 0 && name.rfind("_fini", 0) != 0)
            ours.insert(name);
    EXPECT_EQ(ours, expected);
}
