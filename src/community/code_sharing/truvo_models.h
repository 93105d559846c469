#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/json.h"

namespace KIVO::Core::Truvo::Models {

/// One project of the code-sharing service.
struct ProjectModel {
    std::string DisplayName;
    std::string ID;  ///< made by the app
    std::string ServerID;
    std::string UserID;
    std::string Category;
    std::string BuildName;
    std::string OriginalFileName;
    double CreatedAt = 0;  ///< seconds since 1970-01-01 UTC
    double UpdatedAt = 0;
    /// `CreatedAt` and `UpdatedAt` as "MM/dd/yyyy HH:mm:ss" in UTC, made after reading.
    std::string CreationDate;
    std::string ModificationDate;

    void ListMembers(auto& member) {
        member("name", DisplayName);
        member("appGeneratedId", ID);
        member("ID", ServerID);
        member("UserID", UserID);
        member("Category", Category);
        member("BuildName", BuildName);
        member("OriginalFileName", OriginalFileName);
        member("CreatedAt", CreatedAt);
        member("UpdatedAt", UpdatedAt);
    }
    void AfterRead();
};

struct ProjectsListModel {
    std::vector<ProjectModel> data;
    void ListMembers(auto& member) { member("data", data); }
};

/// A friend a project is shared with.
struct FriendShareModel {
    std::string Status, DisplayName, UserId;
    void ListMembers(auto& member) {
        member("Status", Status);
        member("DisplayName", DisplayName);
        member("UserId", UserId);
    }
};

struct FriendShareListModel {
    std::vector<FriendShareModel> data;
    std::string nextKey;  ///< empty on the last page
    void ListMembers(auto& member) {
        member("data", data);
        member("nextKey", nextKey);
    }
};

struct UploadProjectResponse {
    ProjectModel data;
    void ListMembers(auto& member) { member("data", data); }
};

/// A file's bytes, sent as an array of byte values or as Base64 text.
struct FileStruct {
    Json data;
    std::string type;
    void ListMembers(auto& member) {
        member("data", data);
        member("type", type);
    }
    /// Throws `FormatException` for anything else.
    std::string Bytes() const;
};

struct DownloadProjectStruct {
    std::string originalFileName;
    FileStruct file;
    std::string contentType;
    void ListMembers(auto& member) {
        member("originalFileName", originalFileName);
        member("file", file);
        member("contentType", contentType);
    }
};

struct DownloadProjectResponse {
    DownloadProjectStruct data;
    void ListMembers(auto& member) { member("data", data); }
};

}  // namespace KIVO::Core::Truvo::Models
