#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "services/preferences.h"
#include "temp_home.h"

namespace {

TEST(Preferences, TypedValuesSurviveARestart) {
  TempHome home;
  const QString path = QDir(home.path()).filePath("prefs/preferences.json");
  const QString arabic = QString::fromUtf8("\u0628\u063a\u062f\u0627\u062f");
  {
    auto prefs = Preferences::open(path);
    EXPECT_TRUE(prefs->getKeys().isEmpty());
    EXPECT_TRUE(prefs->setBool("logedIn", true));
    EXPECT_TRUE(prefs->setInt("big", (qint64(1) << 60) + 1));
    EXPECT_TRUE(prefs->setDouble("ratio", 0.1));
    EXPECT_TRUE(prefs->setString("zone", arabic));
    EXPECT_TRUE(prefs->setStringList("topicList", {"allUsers", "acme1"}));
    EXPECT_TRUE(prefs->setString("gone", "x"));
    EXPECT_TRUE(prefs->remove("gone"));
  }
  auto prefs = Preferences::open(path);
  EXPECT_EQ(prefs->getKeys(), (QStringList{"big", "logedIn", "ratio", "topicList", "zone"}));
  EXPECT_EQ(prefs->getBool("logedIn"), true);
  EXPECT_EQ(prefs->getInt("big"), (qint64(1) << 60) + 1);
  EXPECT_EQ(prefs->getDouble("ratio"), 0.1);
  EXPECT_EQ(prefs->getString("zone"), arabic);
  EXPECT_EQ(prefs->getStringList("topicList"), (QStringList{"allUsers", "acme1"}));
  EXPECT_EQ(prefs->getString("logedIn"), std::nullopt) << "another type answers nothing";
  EXPECT_EQ(prefs->textOf("big"), QString::number((qint64(1) << 60) + 1));
  EXPECT_EQ(prefs->textOf("absent"), "null");

  EXPECT_TRUE(prefs->clear());
  EXPECT_TRUE(Preferences::open(path)->getKeys().isEmpty());
}

TEST(Preferences, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
  const QByteArray damaged[] = {
      "{\"format\":1,\"values\":{\"a\":{\"type\":\"bool\",\"value\":tr",  // cut short
      "[1,2,3]",
      "{\"format\":1,\"values\":{\"a\":{\"type\":\"int\",\"value\":\"x\"}}}",
      "{\"format\":9,\"values\":{}}",
  };
  for (const QByteArray& bytes : damaged) {
    TempHome home;
    const QString path = QDir(home.path()).filePath("preferences.json");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    testing::internal::CaptureStdout();
    auto prefs = Preferences::open(path);
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_TRUE(prefs->getKeys().isEmpty()) << bytes.constData();
    EXPECT_NE(out.find("is damaged"), std::string::npos) << out;
    QFile aside(path + ".damaged");
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly)) << bytes.constData();
    EXPECT_EQ(aside.readAll(), bytes);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(prefs->setString("a", "b"));
    EXPECT_EQ(Preferences::open(path)->getString("a"), "b");
  }
}

}  // namespace
