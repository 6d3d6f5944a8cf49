// The network time over the fake SNTP server.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QUdpSocket>
#include <QWidget>
#include <functional>

#include "await.h"
#include "fake_sntp.h"
#include "model/function/time_now.h"
#include "screen_reads.h"
#include "services/deployment_settings.h"
#include "services/sntp_client.h"
#include "services/time_limits.h"
#include "state/async.h"
#include "state/overlay.h"

namespace {

// One hour is far beyond the two seconds the tests allow, so a stamp taken from the local clock by
// mistake cannot pass.
constexpr qint64 kHourMs = 3600 * 1000;

class NetworkTime : public ::testing::Test {
 protected:
  void SetUp() override {
    savedServer_ = DeploymentSettings::instance().timeServer();
    // This copies the limits whole, so a test may change whichever it likes and TearDown puts them
    // back.
    savedLimits_ = TimeLimits::current();
    // Far beyond a loopback reply on a busy machine.
    TimeLimits::current().sntpWaitMs = 1500;
    DeploymentSettings::instance().setTimeServer(server_.address());
  }
  void TearDown() override {
    DeploymentSettings::instance().setTimeServer(savedServer_);
    TimeLimits::current() = savedLimits_;
    OverlayHost::instance().clear();  // the time-out snackbars of the failures
  }

  // Seconds between the stamp and the local clock moved by `offsetMs`.
  static qint64 secondsOff(const QString& stamp, qint64 offsetMs) {
    // The stamp carries no zone and is parsed as local time, like the clock it is compared with.
    // Its milliseconds are cut off, which alone can cost almost a second, hence the tolerance of 2
    // in the callers.
    const QDateTime parsed = QDateTime::fromString(stamp, "yyyy-MM-dd HH:mm:ss");
    // secsTo gives 0 for an invalid date, so without this check an unreadable stamp would pass as
    // exactly on time.
    EXPECT_TRUE(parsed.isValid()) << stamp.toStdString();
    return qAbs(parsed.secsTo(QDateTime::currentDateTime().addMSecs(offsetMs)));
  }

  // Gives the text of the error the task ends in. A task that succeeds gives an empty string,
  // which fails the comparison with an expected message.
  static QString errorOf(QCoro::Task<QString> task) {
    try {
      awaitTask(std::move(task));
    } catch (...) {
      return errorText(std::current_exception());
    }
    return QString();
  }

  // Built with the fixture, before SetUp runs, so its address is there to be set as the time
  // server.
  FakeSntp server_;
  QString savedServer_;
  TimeLimits savedLimits_;
};

TEST_F(NetworkTime, GivesTheServersTimeWhenTheLocalClockIsAnHourBehind) {
  server_.setOffsetMs(kHourMs);
  const QString stamp = awaitTask(timeNow());
  EXPECT_LE(secondsOff(stamp, kHourMs), 2);
  EXPECT_EQ(server_.requestsSeen(), 1);
}

class Decoys : public NetworkTime, public ::testing::WithParamInterface<FakeSntp::Decoy> {};

TEST_P(Decoys, AreIgnored) {
  server_.setOffsetMs(kHourMs);
  // The decoys get five hours where the true reply has one. A stamp taken from a decoy would be
  // about four hours, 14400 seconds, off.
  server_.setDecoys({GetParam()}, 5 * kHourMs);
  EXPECT_LE(secondsOff(awaitTask(timeNow()), kHourMs), 2);
}

INSTANTIATE_TEST_SUITE_P(Kinds,
                         Decoys,
                         ::testing::Values(FakeSntp::Decoy::otherPort,
                                           FakeSntp::Decoy::tooShort,
                                           FakeSntp::Decoy::clientMode,
                                           FakeSntp::Decoy::zeroStratum,
                                           FakeSntp::Decoy::wrongOriginate));

TEST_F(NetworkTime, OnlyADatagramFromAnotherPortIsNoReply) {
  server_.setSilent(true);
  // With the server silent the decoy is the one datagram that can arrive. Its offset of 0 makes
  // its time plausible, so it has to be refused for the port it comes from.
  server_.setDecoys({FakeSntp::Decoy::otherPort}, 0);
  EXPECT_EQ(errorOf(timeNow()), "Received empty response.");
}

TEST_F(NetworkTime, NoServerFailsWithinTheBound) {
  server_.setSilent(true);
  EXPECT_EQ(errorOf(timeNow()), "Received empty response.");
}

TEST_F(NetworkTime, AnUnknownHostFails) {
  // The top-level name "invalid" is reserved and never resolves, so the result does not depend on
  // the network.
  DeploymentSettings::instance().setTimeServer("kestalon-no-such-host.invalid");
  EXPECT_EQ(errorOf(timeNow()), "Could not resolve address for kestalon-no-such-host.invalid.");
}

// A time server that cannot be reached is told as a missing connection at
// once, one that says nothing as a time-out at the bound.
struct TimeFailure {
  const char* name;
  // Called in the test body and not when the table is built, because it needs the fixture's
  // running server and may change the limits SetUp has set.
  std::function<QString(FakeSntp&)> server;  // the setting; may silence `server`
  const char* error;
  const char* snackbar;
};

class TimeFailures : public NetworkTime, public ::testing::WithParamInterface<TimeFailure> {
 protected:
  void SetUp() override {
    NetworkTime::SetUp();
    OverlayHost::instance().setHost(&window_);
  }
  void TearDown() override {
    // The base clears the snackbars while their window is still the host. The host is then unset
    // before window_ is destroyed with the fixture.
    NetworkTime::TearDown();
    OverlayHost::instance().setHost(nullptr);
  }
  QWidget window_;  // where the snackbars show
};

TEST_P(TimeFailures, AreToldAsTheirKind) {
  // Set before the row's function runs, since the "silent" row lowers it to 300; the other way
  // round its wait would be 3000.
  TimeLimits::current().sntpWaitMs = 3000;
  DeploymentSettings::instance().setTimeServer(GetParam().server(server_));
  EXPECT_EQ(errorOf(timeNow()), GetParam().error);
  EXPECT_EQ(snackMessage(), GetParam().snackbar);
}

const char kUnreachableTime[] =
    "No internet connection. Please check your connection and try again.";

INSTANTIATE_TEST_SUITE_P(
    Kinds,
    TimeFailures,
    ::testing::Values(
        TimeFailure{"silent",
                    [](FakeSntp& server) {
                      TimeLimits::current().sntpWaitMs = 300;
                      server.setSilent(true);
                      return server.address();
                    },
                    "Received empty response.", "Timeout occurred. Please try again later."},
        TimeFailure{"nothingListens",
                    [](FakeSntp&) {
                      QUdpSocket probe;
                      // Port 0 lets the system choose a free port. Once the socket is closed
                      // nothing listens there, and a datagram sent to it is refused.
                      probe.bind(QHostAddress::LocalHost, 0);
                      // Read before close(), which resets the local port to 0.
                      const quint16 port = probe.localPort();
                      probe.close();
                      return QStringLiteral("127.0.0.1:%1").arg(port);
                    },
                    "Connection refused", kUnreachableTime},
        TimeFailure{
            "unknownHost", [](FakeSntp&) { return QString("kestalon-no-such-host.invalid"); },
            "Could not resolve address for kestalon-no-such-host.invalid.", kUnreachableTime}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TimeStamp, PadsEveryPart) {
  // Month, day, hour, minute and second all have one digit, so a missing zero in any of them
  // shows.
  const QDateTime moment(QDate(2025, 3, 7), QTime(9, 5, 7), Qt::LocalTime);
  EXPECT_EQ(formatTimeStamp(moment), "2025-03-07 09:05:07");
}

TEST(NtpStamp, CountsFrom1900AndBack) {
  // The upper 32 bits count seconds from 1900: 0x83aa7e80 is 2208988800, the seconds from 1900 to
  // 1970. The lower 32 bits are the fraction, so 1500 ms adds one second and 0x80000000, a half.
  EXPECT_EQ(ntpTimestamp(0).toHex(), "83aa7e8000000000");
  EXPECT_EQ(ntpTimestamp(1500).toHex(), "83aa7e8180000000");
  // 2040 lies in the second NTP era.
  const qint64 in2040 = QDateTime(QDate(2040, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
  // The 32-bit seconds wrap in 2036, so this stamp holds a small count that must be read back into
  // the later era. 250 ms is exactly 0x40000000 of the fraction, so the round trip loses nothing
  // to rounding.
  EXPECT_EQ(unixMsOfNtp(ntpTimestamp(in2040 + 250)), in2040 + 250);
}

struct ServerCase {
  const char* setting;
  const char* host;
  quint16 port;
};

class ServerSetting : public ::testing::TestWithParam<ServerCase> {};

TEST_P(ServerSetting, SplitsHostAndPort) {
  const SntpServer server = parseSntpServer(GetParam().setting);
  EXPECT_EQ(server.host.toStdString(), GetParam().host);
  EXPECT_EQ(server.port, GetParam().port);
}

// A setting without a port gets 123. Brackets part an IPv6 address from its port, while the bare
// "::1" must stay whole although it contains colons.
INSTANTIATE_TEST_SUITE_P(Cases,
                         ServerSetting,
                         ::testing::Values(ServerCase{"pool.ntp.org", "pool.ntp.org", 123},
                                           ServerCase{"127.0.0.1:4123", "127.0.0.1", 4123},
                                           ServerCase{"[::1]:4000", "::1", 4000},
                                           ServerCase{"::1", "::1", 123}));

}  // namespace
