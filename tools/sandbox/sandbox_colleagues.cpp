// The colleagues of the demo company: Arabic triple names across the zones,
// with dates, phones and photos. They cannot sign in: their password hash is
// random bytes that no password gives.
#include <QRandomGenerator>

#include "sandbox_data.h"

namespace {

// seedColleagues indexes these lists with their lengths written out (12, 7, 9, 19 and 7), so a
// list that grows or shrinks needs its modulus changed there as well.
const char* const kFirstNames[] = {"أحمد", "زينب", "علي",  "مريم", "حسين",  "فاطمة",
                                   "محمد", "نور",  "كرار", "سارة", "مصطفى", "هدى"};
const char* const kFatherNames[] = {"عبد الله", "جاسم", "كاظم", "حسن", "سالم", "جبار", "رضا"};
const char* const kFamilyNames[] = {"الربيعي", "العبيدي", "الجبوري", "التميمي", "الموسوي",
                                    "الساعدي", "الخفاجي", "الزبيدي", "الشمري"};
const char* const kZones[] = {"بغداد /الرصافة", "بغداد /الكرخ", "البصرة", "نينوى",   "أربيل",
                              "النجف",          "الناصرية",     "كركوك",  "الأنبار", "ديالى",
                              "السماوة",        "الديوانية",    "ميسان",  "واسط",    "صلاح الدين",
                              "دهوك",           "السليمانية",   "بابل",   "كربلاء"};
const char* const kPositions[] = {"Medical Rep.", "Medical Rep.", "Medical Rep.", "Supervisor",
                                  "Medical Rep.", "MSL Junior",   "Team leader"};

constexpr int kColleagueCount = 36;
constexpr int kPhotos = 12;  // photo_06.png ... photo_17.png

QString utf8(const char* text) {
  return QString::fromUtf8(text);
}

}  // namespace

void seedColleagues(SandboxData& data, const QString& photosDir) {
  for (int i = 0; i < kColleagueCount; ++i) {
    // The factors 5 and 7 share no divisor with 7 and 9, so the lists are run through in full and
    // no triple comes twice among the 36. For i = 1 the indexes are 1, 6 and 0.
    const QString name = utf8(kFirstNames[i % 12]) + ' ' + utf8(kFatherNames[(i * 5 + 1) % 7]) +
                         ' ' + utf8(kFamilyNames[(i * 7 + 2) % 9]);
    QString zone = utf8(kZones[i % 19]);
    // Every fifth colleague has two zones in the one column, parted by a comma: i = 5 gets zones 5
    // and 12.
    if (i % 5 == 0) {
      zone += ',' + utf8(kZones[(i + 7) % 19]);
    }
    const QString position = utf8(kPositions[i % 7]);
    // In each run of seven, indexes 3 and 6 get rule 1.
    const int rule =
        position == QLatin1String("Team leader") || position == QLatin1String("Supervisor") ? 1 : 0;
    // As long as a derived hash; fillRange counts in 32-bit words, so 8 of them fill the 32 bytes.
    QByteArray noPassword(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(noPassword.data()), 8);
    const QString birth =
        QStringLiteral("%1-%2-%3").arg(1978 + i % 20).arg(1 + i % 12).arg(1 + i % 28);
    const QString hiring =
        QStringLiteral("%1-%2-%3").arg(2008 + i % 17).arg(1 + (i * 5) % 12).arg(1 + (i * 3) % 28);
    // The same day as the hiring, but padded: i = 2 gives "2010-11-7" there and "2010-11-07
    // 09:02:00" here. Days stop at 28, so that each month has them.
    const QString creation = QStringLiteral("%1-%2-%3 09:%4:00")
                                 .arg(2008 + i % 17)
                                 .arg(1 + (i * 5) % 12, 2, 10, QLatin1Char('0'))
                                 .arg(1 + (i * 3) % 28, 2, 10, QLatin1Char('0'))
                                 .arg(i % 60, 2, 10, QLatin1Char('0'));
    // SandboxData::prepare looks for addresses beginning with "colleague" to tell that this
    // seeding was done, so the two must change together.
    data.db().query(
        "INSERT INTO users (users_name, users_email, users_password_salt, users_password_hash,"
        " users_position, users_zone, users_rule, users_company, users_phone, users_adress,"
        " users_birth, users_hiring, users_creation) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?)",
        {name, QStringLiteral("colleague%1@kestalon.demo").arg(i + 1, 2, 10, QLatin1Char('0')),
         SandboxData::newSalt(), noPassword, position, zone, rule, QStringLiteral("DemoPharma"),
         QStringLiteral("0770%1").arg(1000100 + i * 7919, 7, 10, QLatin1Char('0')),
         utf8(kZones[(i + 3) % 19]), birth, hiring, creation});
    // Must follow the insert directly, since lastInsertId means the row just added. The 12 photos
    // go round three times.
    data.seedPhoto(data.db().lastInsertId(), photosDir,
                   QStringLiteral("photo_%1.png").arg(6 + i % kPhotos, 2, 10, QLatin1Char('0')));
  }
}
