// The stand-in server answers each exchange of the online services from its
// state directory, the way the clients read the replies.
#include <gtest/gtest.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "engine/testkit/TempDir.h"
#include "support/FileBytes.h"
#include "tools/standin-server/StandinServer.h"
#include "utils/MD5.h"

namespace {

using json = nlohmann::json;

using eng::testkit::readFileBytes;
using eng::testkit::writeFileBytes;

// Each test gets its own state folder and a running server. Tests put files straight into that
// folder and then read them through HTTP, or post through HTTP and then read the files.
class StandinServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        options.stateDir = dir.file("state");
        // The options must be filled in before the server is built from them, and the port is
        // asked for only after start() has succeeded.
        server = std::make_unique<standin::StandinServer>(options);
        ASSERT_TRUE(server->start());
        client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
        // A reply that does not come within five seconds counts as a failed exchange, so a hanging
        // server cannot hang the test.
        client->set_read_timeout(5, 0);
    }

    // A form post; the reply's body, "" when the exchange failed.
    json post(const std::string& path, const httplib::Params& form) {
        // No response, or a status other than 200, gives a null JSON value. A body that does not
        // parse gives nlohmann's discarded value instead of an exception, because the last
        // argument of parse is false. Tests that need the status or the raw body call the client
        // directly.
        auto res = client->Post(path.c_str(), form);
        if (!res || res->status != 200) return json();
        return json::parse(res->body, nullptr, false);
    }

    std::string state(const std::string& name) const { return server->stateDir() + "/" + name; }

    // Members are destroyed in reverse order: first the client, then the server, and the folder
    // last, so the server does not outlive its state directory.
    eng::testkit::TempDir dir{false};
    standin::Options options;
    std::unique_ptr<standin::StandinServer> server;
    std::unique_ptr<httplib::Client> client;
};

const std::string S = "/commonserver/service/";

}  // namespace

// The versions 35 and 120 are chosen because text order would put "v35" after "v120". The reply
// must rank them as numbers: 120 is the current version and the first in the list.
TEST_F(StandinServerTest, ConfigurationVersionsAndFilesAreOfferedWithTheirDigests) {
    writeFileBytes(state("cfg/v35.json"), "{\"a\":1}");
    writeFileBytes(state("cfg/v120.json"), "{\"a\":2}");
    const json reply = post(S + "config.php", {{"game", "g"}, {"dataversion", "1"}});
    EXPECT_EQ(reply["dataversion"], 120);
    ASSERT_EQ(reply["datalist"].size(), 2u);
    EXPECT_EQ(reply["datalist"][0]["file"], "v120.json");
    EXPECT_EQ(reply["datalist"][0]["md5"], md5("{\"a\":2}"));
    auto file = client->Get("/vigilor3/cfg/v120.json");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->body, "{\"a\":2}");
    // A name that tries to leave the folder is not served.
    auto outside = client->Get("/vigilor3/cfg/..%2Fcommon.json");
    // The ASSERT separates an answered refusal from a broken connection. The request has to get a
    // proper 404 response.
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside->status, 404);
}

TEST_F(StandinServerTest, ServerTimeCarriesTheCampaignAndThePosterAddress) {
    const std::string poster = "PNGDATA";
    // The picture is stored under the digest of its own bytes, and common.json below gives only
    // that bare file name. The server has to turn it into a full address in the reply.
    writeFileBytes(state("posters/" + md5(poster) + ".png"), poster);
    writeFileBytes(state("common.json"), json{{"rate", {{"show", true}, {"reward", 5}, {"start", 5}, {"interval", 86400}}},
                                         {"discount",
                                          {{"extra", 20},
                                           {"poster", md5(poster) + ".png"},
                                           {"starttime", 1},
                                           {"endtime", 2000000000}}}}
                                        .dump());
    const json reply = post(S + "p.php", {{"game", "g"}, {"version", "2"}});
    EXPECT_GT(reply["currenttime"].get<long long>(), 1700000000);
    EXPECT_EQ(reply["rate"]["reward"], 5);
    const std::string url = reply["discount"]["poster"];
    EXPECT_EQ(url, server->baseUrl() + "/vigilor3/posters/" + md5(poster) + ".png");
    // The client already holds host and port, so the base address is cut off and only the path is
    // requested.
    auto got = client->Get(url.substr(server->baseUrl().size()).c_str());
    ASSERT_TRUE(got);
    EXPECT_EQ(md5(got->body), md5(poster));
}

TEST_F(StandinServerTest, BattleRecordsGoUpAndAreMatchedToOtherPlayers) {
    EXPECT_EQ(post(S + "matchbattle.php", {{"userid", "alice"}})["errorcode"], 1);  // nothing recorded yet
    // The length 7 is given with the record because a string built from the literal alone would
    // stop at the zero byte and hold only "rec". The upload and the later download must both carry
    // all seven bytes.
    httplib::MultipartFormDataItems form = {{"game", "g", "", ""},
                                            {"function", "2", "", ""},
                                            {"userid", "alice", "", ""},
                                            {"file", std::string("rec\0ord", 7), "battle.json", "application/octet-stream"}};
    auto up = client->Post((S + "uploadbattle.php").c_str(), form);
    ASSERT_TRUE(up);
    EXPECT_EQ(json::parse(up->body)["errorcode"], 0);
    // Alice is not matched with herself; Bob gets her record.
    EXPECT_EQ(post(S + "matchbattle.php", {{"userid", "alice"}})["errorcode"], 1);
    // Alice's upload is the only record, so a successful match for bob can only be hers. The
    // battleid in the reply is the file name to fetch under battle/.
    const json match = post(S + "matchbattle.php", {{"userid", "bob"}, {"map", "1"}});
    ASSERT_EQ(match["errorcode"], 0);
    EXPECT_EQ(match["need"], false);
    auto record = client->Get(("/vigilor3/battle/" + match["battleid"].get<std::string>()).c_str());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->body, std::string("rec\0ord", 7));
}

TEST_F(StandinServerTest, SaveCopiesProfilesRanksScoresAndStatisticsAreKept) {
    // '&' and '=' separate fields in a form body, so this document comes back whole only if it is
    // escaped and unescaped properly. The load below compares the raw body, byte for byte.
    const std::string doc = "{\"name\":\"a&b=c\"}";
    EXPECT_EQ(post(S + "savedata.php", {{"game", "g"}, {"facebookid", "fb1"}, {"data", doc}, {"verify", "x"}})["errorcode"], 0);
    auto loaded = client->Post((S + "loaddata.php").c_str(), httplib::Params{{"game", "g"}, {"facebookid", "fb1"}});
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->body, doc);

    EXPECT_EQ(post(S + "saveprofile.php", {{"game", "g"}, {"userid", "u1"}, {"name", "Ann"}})["errorcode"], 0);
    // Binding comes after the profile is saved and must add to the same file: the name "Ann" is
    // still expected next to the new facebookid.
    EXPECT_EQ(post(S + "bindfacebook.php", {{"userid", "u1"}, {"facebookid", "fb1"}})["errorcode"], 0);
    const json profile = json::parse(readFileBytes(state("profiles/u1.json")));
    EXPECT_EQ(profile["name"], "Ann");
    EXPECT_EQ(profile["facebookid"], "fb1");

    writeFileBytes(state("ranks.json"), R"({"rank":[{"userid":"u1","rank":1}],"friends":[]})");
    // ranks.json has no "me" entry, so that part of the reply is made from the request. The form
    // carries the text "30", and it must come back as the number 30.
    const json ranks = post(S + "vigilorrank.php", {{"userid", "u1"}, {"allscore", "30"}});
    EXPECT_EQ(ranks["rank"][0]["rank"], 1);
    EXPECT_EQ(ranks["me"]["allscore"], 30);

    EXPECT_EQ(post(S + "savescore.php", {{"facebookid", "fb1"}, {"scores", R"({"3":120})"}})["errorcode"], 0);
    // The whole object is compared: fb2 has no saved scores and must be absent from the reply, not
    // present with an empty value.
    EXPECT_EQ(post(S + "loadscore.php", {{"facebookids", R"(["fb1","fb2"])"}}), json({{"fb1", {{"3", 120}}}}));

    auto stat = client->Post("/stat.php", R"({"data":[],"sign":"s"})", "application/json");
    ASSERT_TRUE(stat);
    EXPECT_EQ(json::parse(stat->body)["response"], "ok");
    // The log holds the posted body unchanged with a newline added.
    EXPECT_EQ(readFileBytes(state("stats.log")), "{\"data\":[],\"sign\":\"s\"}\n");

    auto login = client->Post("/Vigilor3Server/index.php",
                              R"({"body":{"tUri":"Login.processLogin","args":{"version":1,"logintype":1,"deviceid":"d"}}})",
                              "application/json");
    ASSERT_TRUE(login);
    const json res = json::parse(login->body)["body"]["res"];
    EXPECT_EQ(res["errorcode"], 0);
    EXPECT_FALSE(res["sessionid"].get<std::string>().empty());
}

// With an application key the social server checks the verify value.
TEST_F(StandinServerTest, WithAnAppKeyUnverifiedSavesAreRefused) {
    // make_unique builds the new server before the assignment destroys the old one, so the old one
    // is stopped first. The new server is a separate instance, so the client is rebuilt with its
    // port.
    server->stop();
    options.appKey = "k";
    server = std::make_unique<standin::StandinServer>(options);
    ASSERT_TRUE(server->start());
    client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
    const std::string doc = "{}";
    EXPECT_EQ(post(S + "savedata.php", {{"game", "g"}, {"facebookid", "fb"}, {"data", doc}, {"verify", "bad"}})["errorcode"], 1);
    // The value is the digest of document, game, facebookid and key joined by '#', here
    // "{}#g#fb#k". The key goes into the digest but is not sent as a field.
    const std::string verify = md5(doc + "#g#fb#k");
    EXPECT_EQ(post(S + "savedata.php", {{"game", "g"}, {"facebookid", "fb"}, {"data", doc}, {"verify", verify}})["errorcode"], 0);
}

// Faults come from faults.json as well, for a developer running the game.
TEST_F(StandinServerTest, FaultsScriptedInTheStateDirectoryApply) {
    // The file is written while the server is already running, so the faults have to take effect
    // without a restart.
    writeFileBytes(state("faults.json"), json{{S + "p.php", "error500"}, {S + "config.php", "refuse"}}.dump());
    auto failed = client->Post((S + "p.php").c_str(), httplib::Params{});
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->status, 500);
    // A refused exchange gives no response at all, so the result itself is false, unlike the
    // error500 case, which has a status to read.
    EXPECT_FALSE(client->Post((S + "config.php").c_str(), httplib::Params{}));
    // A scripted count runs out; the file's faults then stay.
    server->setFault(S + "p.php", standin::Fault::None, 1);
    auto fine = client->Post((S + "p.php").c_str(), httplib::Params{});
    ASSERT_TRUE(fine);
    EXPECT_EQ(fine->status, 200);
    standin::Fault f;
    EXPECT_TRUE(standin::parseFault("resetreceive", f));
    EXPECT_EQ(f, standin::Fault::ResetReceive);
    EXPECT_FALSE(standin::parseFault("explode", f));
}
