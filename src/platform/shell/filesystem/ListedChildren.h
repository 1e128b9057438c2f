// What a folder's listing learned about its child folders, kept in the order listed: the questions
// that follow a listing (one per child, as a view fills itself) come in that order, so each is
// answered without hashing its name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// What a folder knows about one child: a directory (a symbolic link to one included) as a listing
// keeps it, or any entry looked at anew.
struct ChildFacts {
    std::uint32_t links = 0; // of the directory, at most 2^32 - 1; 0 while unknown
    bool isDirectory = false;
    bool isLink = false;              // the entry itself is a symbolic link
    bool onOtherDevice = false;       // below a mount point or across a link
    std::optional<bool> hasSubfolder; // once answered
};

class ListedChildren {
public:
    void add(std::string_view name, const ChildFacts& facts);
    // The facts of the child of that name; nullptr for a name the listing did not show. Asking
    // about the child last asked about, or the one listed after it, costs one comparison.
    ChildFacts* find(std::string_view name);
    // Gives back what growing took beyond the children's own size.
    void shrink();

private:
    std::string_view nameAt(std::size_t child) const;
    ChildFacts* findByName(std::string_view name);
    void makeSlots();

    std::string names_;                 // each name followed by a NUL
    std::vector<std::uint32_t> starts_; // of each child's name in names_
    std::vector<ChildFacts> facts_;
    std::size_t last_ = 0;             // the child asked about last
    std::vector<std::uint32_t> slots_; // the children by their names' hashes, open addressing;
                                       // made on the first question out of order
};

} // namespace shell
