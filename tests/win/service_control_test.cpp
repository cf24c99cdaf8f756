/*
 * Installs a test service program under one name, drives it with ControlTheService, and checks
 * both the result code and the journal in which the service records each request it receives.
 * Options on the service's command line make it reject user codes, refuse to stop, or start or
 * stop slowly, so that each result code can be reached. Where a test installs twice, the first
 * object's scope ends before the second is made, since both use the name TrvTestService.
 */
#include "service_control.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// A stand-in service that keeps a journal of what it is asked; options shape its behaviour.
class ServiceControl : public ::testing::Test {
  protected:
    // EXPECT is used rather than ASSERT because gtest allows ASSERT only in functions that return
    // void.
    std::unique_ptr<TestService> Install(const std::wstring& options) {
        std::wstring line = Quoted(BinFolder() + L"Meridel.exe") + L" --journal " +
                            Quoted(Journal()) + L" " + options;
        auto service = std::make_unique<TestService>(L"TrvTestService", line);
        EXPECT_TRUE(service->Installed());
        return service;
    }
    std::wstring Journal() const { return folder_.Path() + L"journal.txt"; }
    std::wstring JournalText() const { return ReadTextFile(Journal()); }
    // A line counts only with its CRLF ending, and the journal is re-read for up to 5000 ms, since
    // user codes are not waited on.
    bool JournalHas(const std::wstring& line) const {
        return WaitUntil([&] { return JournalText().find(line + L"\r\n") != std::wstring::npos; },
                         5000);
    }
    TempFolder folder_;
};

} // namespace

TEST_F(ServiceControl, StartsAndStopsWithPolling) {
    auto service = Install(L"");
    EXPECT_EQ(ControlTheService(L"TrvTestService", ServiceControlStart), ServiceOk);
    EXPECT_EQ(service->State(), static_cast<DWORD>(SERVICE_RUNNING));
    EXPECT_EQ(ControlTheService(L"TrvTestService", ServiceControlStart),
              ServiceOk); // already running
    EXPECT_EQ(ControlTheService(L"TrvTestService", ServiceControlStop), ServiceOk);
    EXPECT_EQ(service->State(), static_cast<DWORD>(SERVICE_STOPPED));
    // The journal holds a single start, so the second start request sent nothing; control 1 is the
    // stop code.
    EXPECT_EQ(JournalText(), L"start\r\ncontrol 1\r\nstop\r\n");
}

TEST_F(ServiceControl, StoppingAStoppedServiceSendsNothing) {
    auto service = Install(L"");
    EXPECT_EQ(ControlTheService(L"TrvTestService", ServiceControlStop), ServiceOk);
    EXPECT_EQ(JournalText(), L"");
}

TEST_F(ServiceControl, UserCodesAreSentWithoutLookingAtTheOutcome) {
    auto service = Install(L"--reject-user-codes");
    ASSERT_EQ(ControlTheService(L"TrvTestService", ServiceControlStart), ServiceOk);
    for (ServiceRights rights : {ServiceRights::Full, ServiceRights::Panel}) {
        // 128 and 200 lie in the user-defined control range. The service rejects them, yet the
        // result is ServiceOk under both rights levels.
        EXPECT_EQ(ControlTheService(L"TrvTestService", 128, rights), ServiceOk);
        EXPECT_EQ(ControlTheService(L"TrvTestService", 200, rights), ServiceOk);
    }
    EXPECT_TRUE(JournalHas(L"control 128\r\ncontrol 200\r\ncontrol 128\r\ncontrol 200"));
}

TEST_F(ServiceControl, MissingServiceGivesTwo) {
    RemoveService(L"TrvTestMissing");
    // A missing service fails when it is opened, so no code is ever sent.
    EXPECT_EQ(ControlTheService(L"TrvTestMissing", 193, ServiceRights::Panel), ServiceNotOpened);
    EXPECT_EQ(ControlTheService(L"TrvTestMissing", ServiceControlStart), ServiceNotOpened);
}

TEST_F(ServiceControl, RefusedStopAndStart) {
    {
        auto service = Install(L"--no-stop");
        ASSERT_EQ(ControlTheService(L"TrvTestService", ServiceControlStart), ServiceOk);
        EXPECT_EQ(ControlTheService(L"TrvTestService", ServiceControlStop), ServiceStopRefused);
    }
    // An image path to a file that does not exist installs, but the platform refuses to start it.
    TestService broken(L"TrvTestService", Quoted(folder_.Path() + L"no-such-program.exe"));
    ASSERT_TRUE(broken.Installed());
    EXPECT_EQ(ControlTheService(L"TrvTestService", ServiceControlStart), ServiceStartRefused);
}

TEST_F(ServiceControl, SlowServicesRunOutOfPollingTime) {
    {
        auto service = Install(L"--slow-start");
        EXPECT_EQ(ControlTheService(L"TrvTestService", ServiceControlStart),
                  ServiceNotRunningInTime);
    }
    auto service = Install(L"--slow-stop");
    ASSERT_EQ(ControlTheService(L"TrvTestService", ServiceControlStart), ServiceOk);
    EXPECT_EQ(ControlTheService(L"TrvTestService", ServiceControlStop), ServiceNotStoppedInTime);
}
