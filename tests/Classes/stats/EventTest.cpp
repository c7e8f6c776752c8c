/*
 * Pins the exact JSON text of each event kind, including member order, since the texts are
 * compared character by character. One table holds every case behind a pointer to Event, so the
 * loop calls dump through the base class.
 */
#include "stats/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "stats/ItemEvent.h"
#include "stats/LaunchEvent.h"
#include "stats/LaunchTimeEvent.h"
#include "stats/LoginEvent.h"
#include "stats/PayEvent.h"
#include "stats/StageEvent.h"
#include "stats/UpdateChannelEvent.h"
#include "stats/UpdateChannelOnlineEvent.h"

namespace {

TEST(StatsEvent, EachKindWritesItsMembersInOrder) {
    const struct {
        std::shared_ptr<Event> event;
        const char* text;
    } cases[] = {
        {std::make_shared<LoginEvent>(), R"({"method":"login"})"},
        {std::make_shared<LaunchEvent>(), R"({"method":"game_open"})"},
        {std::make_shared<LaunchTimeEvent>(95), R"({"method":"apk_time","time":95})"},
        {std::make_shared<StageEvent>(12, 1, 0, 1, 73),
         R"({"method":"stage_new","stage_id":12,"passed":1,"first_play":0,"first_pass":1,"play_time":73})"},
        {std::make_shared<ItemEvent>("battle_stamina", 2, 1),
         R"({"method":"item_used_new","item":"battle_stamina","amount":2,"first_use":1})"},
        {std::make_shared<PayEvent>("o-1", "gems_100", 1999, 1700000000, 0, 0, 5, 9),
         R"({"method":"xpay","orderid":"o-1","product_id":"gems_100","price":1999,"time":1700000000,)"
         R"("modify_type":0,"modify_amount":0,"stage_id":5,"level":9})"},
        {std::make_shared<UpdateChannelEvent>("store \"a\":::b"),
         R"({"method":"updateChannel","channel":"store \"a\":::b"})"},
        {std::make_shared<UpdateChannelOnlineEvent>("web"), R"({"method":"updateChannelOnline","channel":"web"})"},
    };
    for (const auto& c : cases) {
        // The channel with quotes and ":::" shows that quotes are escaped and colons are left as
        // they are.
        EXPECT_EQ(c.event->dump(), c.text);
        // fetchJson gives the method member alone, even for kinds whose dump has more. Building
        // the expected text from getMethodName also ties that name to the one in the JSON.
        EXPECT_EQ(c.event->fetchJson().write(), R"({"method":")" + c.event->getMethodName() + R"("})");
    }
}

}  // namespace
