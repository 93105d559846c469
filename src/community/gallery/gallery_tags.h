#pragma once

#include <optional>
#include <string>
#include <vector>

namespace KIVO::Gallery {

struct GalleryTag {
    std::string guid;  ///< the tag id
    std::string tag;   ///< the tag name
    void ListMembers(auto& member) {
        member("guid", guid);
        member("tag", tag);
    }
};

/// The fixed table of gallery tag names and ids.
struct GalleryTags {
    std::vector<GalleryTag> galleryTags;

    /// Nothing below 0 or past the end.
    std::optional<std::string> GetGuidByIndex(int index) const;
    /// The first entry whose name is exactly `tag`, letter case included.
    std::optional<std::string> GetGuidByTag(const std::string& tag) const;

    void ListMembers(auto& member) { member("galleryTags", galleryTags); }
};

}  // namespace KIVO::Gallery
