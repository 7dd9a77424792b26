// Changes the player must not lose (gems, items) reach prefs.json within a second, and the
// changes of one moment share one write: the application root gathers them for a moment first.
#include <fstream>
#include <sstream>

#include "../gameservice/ServiceFlowFixture.h"
#include "data/controller/ControllerItem.h"
#include "data/controller/ControllerUser.h"
#include "data/save/Save.h"

namespace {

class SaveSoon : public ServiceFlow {
protected:
    std::string OnDisk() const
    {
        std::ifstream in(Prefs() / "prefs.json", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(SaveSoon, ChangesOfOneMomentShareOneWriteWithinASecond)
{
    Launch();
    harness->Seconds(1);
    ASSERT_LT(Save::GetPendingSaveAge(), 0.0) << "nothing waits after the start";
    Controller::User::AddGem(1234);
    harness->Frames(1);
    Controller::Item::AddItem(ITEM_TYPE::UNDO, 777);
    // Gathering: the first change waits for the second, and neither is on disk yet.
    EXPECT_GE(Save::GetPendingSaveAge(), 0.0);
    EXPECT_EQ(OnDisk().find("1234"), std::string::npos);
    harness->Seconds(0.5);
    EXPECT_LT(Save::GetPendingSaveAge(), 0.0) << "written";
    const std::string disk = OnDisk();
    EXPECT_NE(disk.find(R"(\"gem\":1234)"), std::string::npos) << disk.substr(0, 300);
    EXPECT_NE(disk.find("777"), std::string::npos);
}

} // namespace
