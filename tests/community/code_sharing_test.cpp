/*
 * Runs the project sharing client against the test server and checks what it writes to disk, what
 * it sends and what it makes of each reply. The fixture builds a small project folder and a
 * TruvoService on the root's network. The tests pack that folder or hand-made archives, let the
 * client prepare and send them, then read the recorded requests back. Preparation comes before
 * sending, so a failure there has to leave the server's request list empty. Several tests count
 * directory entries to prove that temporary archives are gone.
 */
#include <cstdio>
#include <random>

#include <gtest/gtest.h>

#include "base/crypto.h"
#include "base/files.h"
#include "base/json.h"
#include "base/zip.h"
#include "community/code_sharing/truvo_service.h"
#include "community_test.h"

namespace KIVO::Testing {
namespace {

using namespace Core;
namespace fs = std::filesystem;

/// What `command` printed.
std::string OutputOf(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    // Only standard output is collected, and the exit status is dropped. A pipe that can't be
    // opened gives an empty string, so a missing program shows up as a text mismatch in the
    // caller.
    std::string out;
    char buffer[512];
    while (pipe && fgets(buffer, sizeof buffer, pipe)) out += buffer;
    if (pipe) pclose(pipe);
    return out;
}

// Gives each test its own temporary folder with a project in it, and a client that acts for the
// signed-in account.
class CodeSharingTest : public CommunityTest {
protected:
    void SetUp() override {
        // Has to come first: it sets `root`, which the constructor call below dereferences.
        CommunityTest::SetUp();
        truvo = std::make_unique<TruvoService>(*root->networkManager, account, *root->configurationManager,
                                               server.Url("/truvo"));
        project = work.Path() / "projects" / "robot";
        // Creates the parents "projects" and "robot" along with "sub".
        fs::create_directories(project / "sub");
        // Only a.json and sub/c.json count as JSON files. The other three are there to be left out
        // of an upload, e.JSON because the check of the ending is case-sensitive. The non-ASCII
        // name in c.json shows whether text survives as UTF-8.
        WriteFileAtomically(project / "a.json", R"({"blocks":[1,2]})");
        WriteFileAtomically(project / "b.png", "\x89PNG not really");
        WriteFileAtomically(project / "sub" / "c.json", "{\"name\":\"Ünïcode\"}");
        WriteFileAtomically(project / "sub" / "d.txt", "text");
        WriteFileAtomically(project / "e.JSON", "{}");
    }

    // Drives the test's loop until the promise settles, then hands out its value. A rejected
    // promise throws from Value(), so a test that expects a rejection looks at the promise itself
    // instead.
    template <class T>
    T Await(const Promise<T>& promise) {
        EXPECT_TRUE(StepUntil([&] { return promise.IsDone(); }));
        return promise.Value();
    }

    /// The archive that the last upload carried, written to a file.
    fs::path SentArchive() {
        const auto uploads = server.Requests("/truvo/api/v1/code/upload");
        EXPECT_FALSE(uploads.empty());
        const fs::path file = work.Path() / "sent.kxq";
        // The archive travels as Base64 text in the "file" member of the JSON body, so decoding
        // that member gives back the bytes of the zip.
        WriteFileAtomically(file, FromBase64(Json::Parse(uploads.back().body)["file"].AsString()));
        return file;
    }

    TempFolder work;
    fs::path project;
    // Built in SetUp because it needs the started root. As a member of the derived class it is
    // destroyed before `account`, which lives in the base class.
    std::unique_ptr<TruvoService> truvo;
};

// The times are seconds since 1970. The fraction .9996 is finer than a millisecond: rounding
// carries it into the next second, while cutting it off would show 00:00:00 for the modification
// time.
const std::string PROJECT_REPLY =
    R"({"data":{"name":"Robot","appGeneratedId":"app-1","ID":"srv-9","CreatedAt":0,"UpdatedAt":86400.9996}})";

TEST_F(CodeSharingTest, AFolderIsUploadedReadBackByPythonAndDownloadedAgain) {
    server.Answer("/truvo/api/v1/code/upload", Services::Response::Json(PROJECT_REPLY), 1);
    const auto uploaded = Await(truvo->UploadFolderAsKXQFile(project, "robots", "b-7", "app-1", "Robot"));
    ASSERT_TRUE(uploaded);
    EXPECT_EQ(uploaded->ServerID, "srv-9");
    EXPECT_EQ(uploaded->CreationDate, "01/01/1970 00:00:00");
    EXPECT_EQ(uploaded->ModificationDate, "01/02/1970 00:00:01");   // 86401.000 to the millisecond
    EXPECT_FALSE(fs::exists(project.parent_path() / "robot.kxq"));  // removed once the upload ended
    // The one entry left is the "robot" folder itself, so an archive left behind under some other
    // name would be noticed too.
    EXPECT_EQ(std::distance(fs::directory_iterator(project.parent_path()), fs::directory_iterator()), 1);

    const auto request = server.Requests("/truvo/api/v1/code/upload").back();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.Header("Authorization"), "Bearer tok-1");
    EXPECT_EQ(request.Header("accept"), "application/json");
    std::vector<std::string> keys;
    for (const auto& [key, value] : Json::Parse(request.body).Members()) keys.push_back(key);
    // Comparing vectors checks the order of the members as well as their presence.
    EXPECT_EQ(keys, (std::vector<std::string>{"originalFileName", "file", "projectName", "buildName", "category",
                                              "appGeneratedId", "experience"}));
    EXPECT_EQ(Json::Parse(request.body)["originalFileName"].AsString(), "robot.kxq");
    EXPECT_EQ(Json::Parse(request.body)["experience"].AsString(), "kivocatalog");

    // Another program reads the archive: folders and ".json" files only, each as UTF-8 text with a byte-order mark.
    const fs::path sent = SentArchive();
    // The 'utf-8-sig' decoding strips the byte-order mark from the printed text, so the first
    // three raw bytes are printed in hex to prove it is there. The folder entry has neither text
    // nor bytes, which leaves "sub/" followed by two separating spaces.
    EXPECT_EQ(OutputOf("python3 -c \"import zipfile,sys; z=zipfile.ZipFile(sys.argv[1]); "
                       "[print(i.filename, z.read(i).decode('utf-8-sig') if not i.is_dir() else '', "
                       "z.read(i)[:3].hex()) for i in z.infolist()]\" '" +
                       sent.string() + "'"),
              "a.json {\"blocks\":[1,2]} efbbbf\nsub/  \nsub/c.json {\"name\":\"Ünïcode\"} efbbbf\n");

    // Down again, from a reply that names the file with folders of both kinds.
    const std::string bytes = ReadFile(sent);
    // Not created here: the download has to make the folder.
    const fs::path saveFolder = work.Path() / "downloads";
    server.Answer("/truvo/api/v1/code/srv-9/download",
                  Services::Response::Json(R"({"data":{"originalFileName":"C:\\x/y\\robot.kxq","file":{"data":")" +
                                           ToBase64(bytes) + R"(","type":"Buffer"}}})"),
                  1);
    // The name in the reply is C:\x/y\robot.kxq once the JSON is unescaped. Both kinds of
    // separator are cut at, so only "robot.kxq" is joined to the save folder and the reply can't
    // choose another place.
    EXPECT_EQ(Await(truvo->DownloadProject("srv-9", saveFolder)), (saveFolder / "robot.kxq").string());
    EXPECT_EQ(ReadFile(saveFolder / "robot.kxq"), bytes);
    EXPECT_EQ(server.Requests("/truvo/api/v1/code/srv-9/download").back().target,
              "/truvo/api/v1/code/srv-9/download?experience=kivocatalog");

    // Bytes as an array of numbers do as well; a name without a file of its own is a failure that writes nothing.
    server.Answer("/truvo/api/v1/code/srv-9/download",
                  Services::Response::Json(R"({"data":{"originalFileName":"b.bin","file":{"data":[0,1,255]}}})"), 1);
    EXPECT_EQ(Await(truvo->DownloadProject("srv-9", saveFolder)), (saveFolder / "b.bin").string());
    // The length is given because the leading zero byte would otherwise end the string at once.
    EXPECT_EQ(ReadFile(saveFolder / "b.bin"), std::string("\0\1\xff", 3));
    // After its last separator each of these is empty, "." or "..". The data "AAAA" is valid
    // Base64, so the name alone causes the failure.
    for (const char* name : {"", ".", "..", "x/..", "x\\..", "a/"}) {
        server.Answer(
            "/truvo/api/v1/code/srv-9/download",
            Services::Response::Json(
                Json::Object(
                    {{"data", Json::Object({{"originalFileName", name}, {"file", Json::Object({{"data", "AAAA"}})}})}})
                    .ToString()),
            1);
        EXPECT_EQ(Await(truvo->DownloadProject("srv-9", saveFolder)), "") << name;
    }
    // Just robot.kxq and b.bin from the two downloads that succeeded.
    EXPECT_EQ(std::distance(fs::directory_iterator(saveFolder), fs::directory_iterator()), 2);
}

TEST_F(CodeSharingTest, LinksInAProjectFolderAreNotFollowed) {
    // Lies beside the project tree, so its content could get into the archive only through one of
    // the two links.
    const fs::path secret = work.Path() / "secret";
    fs::create_directories(secret);
    WriteFileAtomically(secret / "token.json", R"({"token":"private"})");
    fs::create_symlink(secret / "token.json", project / "link.json");
    fs::create_directory_symlink(secret, project / "linked");
    const fs::path archive = TruvoService::CreateKXQFile(project);
    std::vector<std::string> names;
    for (const ZipEntry& entry : ReadZip(ReadFile(archive))) names.push_back(entry.name);
    // Neither link.json nor anything under linked/ appears. Packing keeps b.png, e.JSON and
    // sub/d.txt: files of other types are dropped later, when the archive is prepared for sending.
    // Entries are in name order, with a folder ahead of its content.
    EXPECT_EQ(names, (std::vector<std::string>{"a.json", "b.png", "e.JSON", "sub/", "sub/c.json", "sub/d.txt"}));
}

TEST_F(CodeSharingTest, APreparationThatFailsSendsNothing) {
    const fs::path broken = work.Path() / "broken.kxq";
    WriteFileAtomically(broken, "not a zip archive");
    // A failed preparation resolves with null and is logged; the promise isn't rejected.
    EXPECT_EQ(Await(truvo->UpdateProject(broken, "robots", "b", "srv-9", true, "Robot")), std::nullopt);
    EXPECT_EQ(Await(truvo->UploadProject(work.Path() / "missing.kxq", "robots", "b", "app", "Robot")), std::nullopt);
    EXPECT_EQ(server.Count("/truvo/*"), 0);
    EXPECT_TRUE(log.Contains("Exception : "));
    // The two entries are "projects" from SetUp and broken.kxq; missing.kxq was never written.
    EXPECT_EQ(std::distance(fs::directory_iterator(work.Path()), fs::directory_iterator()), 2);  // no temporary file

    // An archive that unpacks to more than the bound is refused the same way.
    const fs::path bomb = work.Path() / "bomb.kxq";
    // One byte above the bound, all in a single entry.
    WriteFileAtomically(bomb, WriteZip({{"big.json", std::string(TruvoService::MAX_UNPACKED_BYTES + 1, ' ')}}));
    EXPECT_EQ(Await(truvo->UploadProject(bomb, "robots", "b", "app", "Robot")), std::nullopt);
    EXPECT_EQ(server.Count("/truvo/*"), 0);
}

TEST_F(CodeSharingTest, TheSizeLimitAtItsEdge) {
    // Random text packs to about its own size; one entry's length is tuned until the prepared text has the length.
    std::mt19937 random(7);
    // The seed is fixed and the generator's raw output is used without a distribution, so the
    // text, and with it the packed sizes, repeats from run to run.
    std::string text;
    for (int i = 0; i < 1'200'000; ++i)
        text.push_back("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"[random() % 62]);
    const fs::path archive = work.Path() / "edge.kxq";
    // Returns the size of the Base64 text and leaves the archive on disk. The uploads below rely
    // on that second effect.
    const auto prepareWith = [&](size_t length) {
        WriteFileAtomically(archive, WriteZip({{"big.json", text.substr(0, length)}}));
        return TruvoService::PrepareProjectForSending(archive).value().size();
    };
    // Searches for the entry length whose prepared text is exactly `wanted` characters long.
    // Starting at `wanted` is close: 62 symbols carry just under six bits each, so packing saves
    // about a quarter and Base64 adds a third back.
    const auto lengthFor = [&](size_t wanted) {
        size_t length = wanted;
        for (int tries = 0; tries < 60; ++tries) {
            const size_t size = prepareWith(length);
            if (size == wanted) return length;
            // Moves by half the gap: 400 characters short lengthens the entry by 200. The lower
            // bound of 1 keeps the search moving when half the gap rounds to zero, and subtracting
            // the smaller size from the larger keeps the unsigned value from wrapping.
            const size_t step = std::max<size_t>(1, (size < wanted ? wanted - size : size - wanted) / 2);
            length = size < wanted ? length + step : length - step;
        }
        ADD_FAILURE() << "no length gives " << wanted;
        return length;
    };
    server.Answer("/truvo/api/v1/code/upload", Services::Response::Json(PROJECT_REPLY));

    const size_t atLimit = lengthFor(TruvoService::MAX_ARCCHIVE_SIZE);
    prepareWith(atLimit);
    EXPECT_TRUE(Await(truvo->UploadProject(archive, "robots", "b", "app", "Robot")));
    EXPECT_EQ(Json::Parse(server.Requests("/truvo/api/v1/code/upload").back().body)["file"].AsString().size(),
              TruvoService::MAX_ARCCHIVE_SIZE);

    // Base64 grows by four characters at a time: the next length is refused, and nothing is sent.
    server.ClearRequests();
    prepareWith(lengthFor(TruvoService::MAX_ARCCHIVE_SIZE + 4));
    const auto refused = truvo->UploadProject(archive, "robots", "b", "app", "Robot");
    // Checked without stepping the loop: the size is refused before the call returns. Unlike an
    // unreadable archive, this rejects the promise.
    ASSERT_TRUE(refused.IsRejected());
    EXPECT_THROW(
        try { refused.Value(); } catch (const std::runtime_error& error) {
            // The inner handler checks the message, then rethrows so that EXPECT_THROW still sees
            // the exception and its type.
            EXPECT_STREQ(error.what(), "File is too large.");
            throw;
        },
        std::runtime_error);
    EXPECT_EQ(server.Count("/truvo/*"), 0);

    // The folder operation logs it, removes its archive and resolves with null.
    const fs::path big = work.Path() / "big";
    fs::create_directories(big);
    // Keeps the entry name "big.json" that the length was tuned with, because the name takes up
    // bytes in the archive too.
    WriteFileAtomically(big / "big.json", text.substr(0, lengthFor(TruvoService::MAX_ARCCHIVE_SIZE + 4)));
    log.Clear();
    EXPECT_EQ(Await(truvo->UploadFolderAsKXQFile(big, "robots", "b", "app", "Robot")), std::nullopt);
    EXPECT_TRUE(log.Contains("Upload folder as KXQ file exception : File is too large."));
    EXPECT_FALSE(fs::exists(work.Path() / "big.kxq"));
}

TEST_F(CodeSharingTest, Requests) {
    using Headers = std::vector<std::pair<std::string, std::string>>;
    const Headers headers = {{"Authorization", "Bearer tok-1"}, {"accept", "application/json"}};
    // A missing list reads "null" and an empty one "", so the table can tell them apart.
    const auto names = [](const std::optional<ProjectsListModel>& list) {
        if (!list) return std::string("null");
        std::string text;
        for (const auto& item : list->data) text += item.DisplayName + ";";
        return text;
    };
    const auto yes = [](const bool& done) { return std::string(done ? "true" : "false"); };
    const std::string list = R"({"data":[{"name":"Robot"},{"name":"Rover"}]})";
    // The last five texts of a row are the outcomes for success, 404, 500, an unreadable body and
    // signed out. Deleting and changing permissions give true even for an unreadable body, as
    // success doesn't depend on its content; the lists need it and give null.
    RunTable({
        {"mine", [&] { return Describe<std::optional<ProjectsListModel>>(truvo->GetMyProjectList(), names); }, "GET",
         "/truvo/api/v1/code/list?experience=kivocatalog", headers, "", list, "ok Robot;Rover;", "ok null", "ok null",
         "ok null", "ok null"},
        {"shared", [&] { return Describe<std::optional<ProjectsListModel>>(truvo->GetProjectsSharedWithMe(), names); },
         "GET", "/truvo/api/v1/code/shared-with-me?experience=kivocatalog", headers, "", list, "ok Robot;Rover;",
         "ok null", "ok null", "ok null", "ok null"},
        {"delete", [&] { return Describe<bool>(truvo->DeleteProject("srv 9"), yes); }, "DELETE",
         "/truvo/api/v1/code/srv%209?experience=kivocatalog", headers, "", "{}", "ok true", "ok false", "ok false",
         "ok true", "ok false"},
        {"permissions",
         [&] {
             return Describe<bool>(
                 truvo->UpdatePermissions("srv-9", std::vector<std::string>{"u1", "u2"}, std::vector<std::string>{}),
                 yes);
         },
         "POST", "/truvo/api/v1/code/srv-9/permissions", headers,
         R"({"experience":"kivocatalog","addFriends":["u1","u2"]})", "{}", "ok true", "ok false", "ok false", "ok true",
         "ok false"},
        {"shared with",
         [&] {
             return Describe<std::optional<FriendShareListModel>>(
                 truvo->GetSharedWith("srv-9", "20", "k&2"), [](const std::optional<FriendShareListModel>& page) {
                     return page ? std::to_string(page->data.size()) + ":" + page->nextKey : std::string("null");
                 });
         },
         "GET", "/truvo/api/v1/code/srv-9/shared-with?lastKey=k%262&size=20", headers, "",
         R"({"data":[{"UserId":"u1"}],"nextKey":"k3"})", "ok 1:k3", "ok null", "ok null", "ok null", "ok null"},
    });
}

// With `false` for the file name, "originalFileName" is absent, and "projectCodeId" takes the
// place of the "appGeneratedId" that a first upload sends.
TEST_F(CodeSharingTest, AnUpdateWithoutItsFileNamePutsTheCodeIdAfterTheName) {
    server.Answer("/truvo/api/v1/code/upload", Services::Response::Json(PROJECT_REPLY), 1);
    EXPECT_TRUE(Await(truvo->UpdateProjectWithFolder(project, "robots", "b-8", "srv-9", false, "Robot")));
    std::vector<std::string> keys;
    for (const auto& [key, value] : Json::Parse(server.Requests("/truvo/*").back().body).Members()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"file", "projectName", "projectCodeId", "buildName", "category",
                                              "experience"}));
    EXPECT_FALSE(fs::exists(project.parent_path() / "robot.kxq"));
    EXPECT_TRUE(TruvoService::IsJsonFile("sub/c.json"));
    EXPECT_FALSE(TruvoService::IsJsonFile("e.JSON"));
    // The trailing slash marks a folder entry, so a folder whose name ends in ".json" isn't taken
    // for a file.
    EXPECT_FALSE(TruvoService::IsJsonFile("sub.json/"));
}

}  // namespace
}  // namespace KIVO::Testing
