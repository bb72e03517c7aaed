// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/sys_info.h"

#include <gtest/gtest.h>

#include "about/tests/support/fake_registry.h"
#include "dialogs/tests/support/scripted_dialogs.h"

namespace {

using testsupport::FakeRegistry;

// Tests the order and the outcome of StartSysInfo's look-ups with a fake registry and with file
// and start functions that only record their paths. Each fixture test sets registry values and
// flags, calls Run, then compares the paths checked and started and the messages shown. The last
// test uses the platform's own services where there is no Windows registry.
constexpr char kPathKey[] = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr char kLocationKey[] = "SOFTWARE\\Microsoft\\Shared Tools Location";

class StartSysInfoTest : public testing::Test {
 protected:
  StartSysInfoTest() {
    // The fixture and the services share one registry, so values set through registry_ are seen by
    // the code under test.
    services_.registry = registry_;
    // The lambdas hold `this`, so services_ must not be used after the fixture is gone.
    services_.fileExists = [this](const std::string& path) {
      checked_.push_back(path);
      return existing_.contains(path);
    };
    services_.startProgram = [this](const std::string& path) {
      started_.push_back(path);
      return startable_;
    };
  }

  void Run() { about::StartSysInfo(services_, dialogs_, "Tarvex"); }

  std::vector<dialogs::Message> Unavailable() const {
    return {{"System Information Is Unavailable At This Time", "Tarvex",
             dialogs::MessageIcon::kNone, dialogs::MessageButtons::kOk}};
  }

  std::shared_ptr<FakeRegistry> registry_ = std::make_shared<FakeRegistry>();
  about::SysInfoServices services_;
  testsupport::ScriptedDialogs dialogs_;
  std::set<std::string> existing_;
  // Starting succeeds unless a test sets this to false.
  bool startable_ = true;
  std::vector<std::string> checked_;
  std::vector<std::string> started_;
};

TEST_F(StartSysInfoTest, FirstValueIsStartedUnchangedWithoutCheckingTheFile) {
  registry_->SetString(kPathKey, "PATH", "C:\\Program Files\\MSInfo\\msinfo32.exe");
  Run();
  EXPECT_EQ(started_, std::vector<std::string>{"C:\\Program Files\\MSInfo\\msinfo32.exe"});
  EXPECT_TRUE(checked_.empty());
  EXPECT_TRUE(dialogs_.Requests().empty());
}

TEST_F(StartSysInfoTest, FirstValueThatCannotStartShowsTheMessageWithoutTheSecondLookUp) {
  registry_->SetString(kPathKey, "PATH", "C:\\gone\\msinfo32.exe");
  registry_->SetString(kLocationKey, "MSINFO", "C:\\MSInfo");
  // The second place is made fully usable, so the single open and the single start show that it
  // was not tried.
  existing_.insert("C:\\MSInfo\\MSINFO32.EXE");
  startable_ = false;
  Run();
  EXPECT_EQ(started_, std::vector<std::string>{"C:\\gone\\msinfo32.exe"});
  ASSERT_EQ(registry_->Opens().size(), 1u);
  EXPECT_EQ(dialogs_.Messages(), Unavailable());
}

// The first key does not exist here, which is what sends the search on to the second.
TEST_F(StartSysInfoTest, SecondValueNamesTheFolderOfMsinfo32) {
  registry_->SetString(kLocationKey, "MSINFO", "C:\\MSInfo");
  existing_.insert("C:\\MSInfo\\MSINFO32.EXE");
  Run();
  EXPECT_EQ(checked_, std::vector<std::string>{"C:\\MSInfo\\MSINFO32.EXE"});
  EXPECT_EQ(started_, std::vector<std::string>{"C:\\MSInfo\\MSINFO32.EXE"});
  EXPECT_TRUE(dialogs_.Requests().empty());
}

// existing_ is empty, so the file test says no and the start function is not reached.
TEST_F(StartSysInfoTest, SecondValueWithoutMsinfo32ShowsTheMessage) {
  registry_->SetString(kLocationKey, "MSINFO", "C:\\MSInfo");
  Run();
  EXPECT_TRUE(started_.empty());
  EXPECT_EQ(dialogs_.Messages(), Unavailable());
}

TEST_F(StartSysInfoTest, NoValueShowsTheMessage) {
  Run();
  EXPECT_TRUE(started_.empty());
  EXPECT_EQ(dialogs_.Messages(), Unavailable());
}

TEST_F(StartSysInfoTest, FailureInsideShowsTheMessage) {
  // The registry throws on the first open; StartSysInfo has to catch that, or the exception would
  // leave Run and fail the test.
  registry_->FailWithException();
  Run();
  EXPECT_EQ(dialogs_.Messages(), Unavailable());
}

TEST(PlatformSysInfoServices, WithoutWindowsEveryLookUpFindsNothing) {
#ifdef _WIN32
  GTEST_SKIP() << "the real registry answers on Windows";
#else
  testsupport::ScriptedDialogs dialogs;
  // A different title from the fixture's shows that the message takes the one passed in.
  about::StartSysInfo(about::PlatformSysInfoServices(), dialogs, "Vesplin");
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0].text, "System Information Is Unavailable At This Time");
  EXPECT_EQ(dialogs.Messages()[0].title, "Vesplin");
#endif
}

}  // namespace
