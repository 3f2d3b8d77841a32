/*
 * Checks a typed key-value store kept in a JSON file, mostly by setting values, pointing the
 * shared store at the same path again and reading back what was saved. Setters change memory
 * first; synchronize, or a later turn of the event loop, brings the change to disk. Other tests
 * plant hand-written bytes at that path before the reload, then look at the surviving values, the
 * captured log and the copies set aside in the scratch folder.
 */
#include "platform/runtime/user_defaults.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointF>
#include <cmath>
#include <limits>

#include "platform/runtime/event_loop.h"
#include "platform/runtime/log.h"
#include "tests/support/test_env.h"

namespace {

using rt::UserDefaults;

class UserDefaultsTest : public ::testing::Test {
 protected:
  void SetUp() override { UserDefaults::resetForTesting(path()); }
  // Runs before the scratch member is destroyed. The store is shared between tests, so it is moved
  // off this test's defaults.json to a name that no test reads.
  void TearDown() override { UserDefaults::resetForTesting(scratch.file("unused.json")); }

  QString path() const { return scratch.file("defaults.json"); }
  UserDefaults& defaults() { return UserDefaults::standard(); }
  // What a fresh start of the program would read.
  UserDefaults& reloaded() {
    // The reset makes the store read the file again, so checks made through the returned reference
    // rest on what was written and not on values still in memory.
    UserDefaults::resetForTesting(path());
    return defaults();
  }
  // A file that is missing or cannot be opened gives an empty array, so a test can poll with this
  // for a file that does not exist yet.
  static QByteArray read(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // Returns void because ASSERT_TRUE needs that; a failure leaves only this helper, not the
  // calling test. The file is closed when f goes out of scope, so the bytes are in place before a
  // reload.
  void writeFile(const QByteArray& bytes) {
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QStringList damagedCopies() const {
    return QDir(scratch.path()).entryList({"defaults.json.damaged-*"}, QDir::Files);
  }
  // What the one copy kept aside holds.
  QByteArray onlyDamagedCopy() const {
    // A method that returns a value cannot use ASSERT, so the test goes on after a wrong count and
    // the empty case needs its own guard below.
    const QStringList copies = damagedCopies();
    EXPECT_EQ(copies.size(), 1);
    return copies.isEmpty() ? QByteArray() : read(scratch.file(copies[0]));
  }

  testenv::ScratchDir scratch;
};

TEST_F(UserDefaultsTest, ValuesKeepTheirTypesThroughTheFile) {
  const qint64 big = (qint64(1) << 53) + 1;  // not representable as a double
  const QVariantMap nested{{"list", QVariantList{1, "two", 3.5, false}},
                           {"inner", QVariantMap{{"deep", QStringList{"a", "b"}}}}};
  defaults().setString("QV_UserID", QString("0042"));
  defaults().setBool("QV_LoginState", true);
  defaults().setInteger("QV_MessageCount", big);
  defaults().setDouble("ratio", 2.0);
  // JSON has no number form for NaN or the infinities, so these two values show that the store has
  // its own way to write them.
  defaults().setDouble("nan", std::numeric_limits<double>::quiet_NaN());
  defaults().setDouble("inf", -std::numeric_limits<double>::infinity());
  ASSERT_TRUE(defaults().setObject("nested", QVariant(nested)));
  ASSERT_TRUE(defaults().synchronize());

  UserDefaults& after = reloaded();
  EXPECT_EQ(after.string("QV_UserID"), QString("0042"));
  // The stored type is checked directly, because boolForKey would also answer true for a nonzero
  // number.
  EXPECT_EQ(after.object("QV_LoginState")->typeId(), QMetaType::Bool);
  EXPECT_TRUE(after.boolForKey("QV_LoginState"));
  // A trip through a double would turn 9007199254740993 into 9007199254740992, so equality here
  // shows that integers take an exact path.
  EXPECT_EQ(after.integerForKey("QV_MessageCount"), big);
  EXPECT_EQ(after.object("ratio")->typeId(), QMetaType::Double) << "2.0 stays a double";
  // NaN never equals itself, so it needs isnan where the infinity can be compared directly.
  EXPECT_TRUE(std::isnan(after.doubleForKey("nan")));
  EXPECT_EQ(after.doubleForKey("inf"), -std::numeric_limits<double>::infinity());

  const QVariantMap back = after.object("nested")->toMap();
  const QVariantList list = back["list"].toList();
  ASSERT_EQ(list.size(), 4);
  // The list element went in as an int and comes back as a 64-bit integer: the file keeps the kind
  // of number, not its C++ width.
  EXPECT_EQ(list[0].typeId(), QMetaType::LongLong);
  EXPECT_EQ(list[1], QVariant("two"));
  EXPECT_EQ(list[2].typeId(), QMetaType::Double);
  EXPECT_EQ(list[3].typeId(), QMetaType::Bool);
  EXPECT_EQ(back["inner"].toMap()["deep"].toList(), (QVariantList{"a", "b"}));
}

TEST_F(UserDefaultsTest, StoringNothingDeletesTheKeyAlsoInTheFile) {
  defaults().setString("QV_USER_PHONE", QString("13800000000"));
  defaults().setObject("QV_UserHead_URL", QVariant("http://a/b.png"));
  defaults().setString("QV_UserName", QString("kept"));
  // Puts all three entries on disk first, so that the second synchronize has to take two of them
  // out again instead of merely not writing them.
  ASSERT_TRUE(defaults().synchronize());

  defaults().setString("QV_USER_PHONE", std::nullopt);
  defaults().setObject("QV_UserHead_URL", std::nullopt);
  // Removing a key that was never set must be harmless and must not disturb the other entries.
  defaults().removeObject("never-there");
  EXPECT_FALSE(defaults().contains("QV_USER_PHONE"));
  EXPECT_FALSE(defaults().string("QV_USER_PHONE").has_value());
  ASSERT_TRUE(defaults().synchronize());

  UserDefaults& after = reloaded();
  EXPECT_FALSE(after.contains("QV_USER_PHONE"));
  EXPECT_FALSE(after.contains("QV_UserHead_URL"));
  EXPECT_EQ(after.string("QV_UserName"), QString("kept"));
}

TEST_F(UserDefaultsTest, TypedGettersConvertLikeThePlatform) {
  defaults().setString("text42", QString(" 42abc"));
  defaults().setString("yes", QString("YES"));
  defaults().setString("zero", QString("0"));
  defaults().setString("word", QString("abc"));
  defaults().setDouble("d", 3.9);
  defaults().setDouble("huge", 1e300);
  defaults().setDouble("nan", std::numeric_limits<double>::quiet_NaN());
  defaults().setInteger("seven", 7);
  defaults().setBool("on", true);

  struct Case {
    const char* key;
    qint64 integer;
    double number;
    bool flag;
    std::optional<QString> text;
  };
  // Each row lists key, integer, double, flag and text. Leading spaces are skipped and digits are
  // read up to the first other character, so " 42abc" gives 42, while "YES" has no digits and
  // gives 0 but is still true. 3.9 is cut to 3, and 1e300 does not fit an integer and gives 0,
  // though its flag stays true. A stored bool converts to a number but not to text.
  const Case cases[] = {
      {"text42", 42, 42.0, true, QString(" 42abc")}, {"yes", 0, 0.0, true, QString("YES")},
      {"zero", 0, 0.0, false, QString("0")},         {"word", 0, 0.0, false, QString("abc")},
      {"d", 3, 3.9, true, QString("3.9")},           {"huge", 0, 1e300, true, QString("1e+300")},
      {"seven", 7, 7.0, true, QString("7")},         {"on", 1, 1.0, true, std::nullopt},
      {"absent", 0, 0.0, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(defaults().integerForKey(c.key), c.integer);
    EXPECT_EQ(defaults().doubleForKey(c.key), c.number);
    EXPECT_EQ(defaults().boolForKey(c.key), c.flag);
    EXPECT_EQ(defaults().string(c.key), c.text);
  }
  // NaN stays out of the table because the comparison of doubleForKey with an expected NaN would
  // fail even for a right answer.
  EXPECT_EQ(defaults().integerForKey("nan"), 0) << "no undefined conversion of NaN";
  EXPECT_FALSE(defaults().boolForKey("nan"));
}

TEST_F(UserDefaultsTest, RefusesValuesItCannotKeep) {
  rt::LogCapture log;
  EXPECT_FALSE(defaults().setObject("point", QVariant(QPointF(1, 2))));
  // The check goes into containers: one element that cannot be stored makes the store refuse the
  // whole list, including the valid 1 beside it.
  EXPECT_FALSE(defaults().setObject("nestedPoint", QVariant(QVariantList{1, QPointF(1, 2)})));
  EXPECT_FALSE(defaults().contains("point"));
  EXPECT_FALSE(defaults().contains("nestedPoint"));
  EXPECT_TRUE(log.contains("nestedPoint"));
}

TEST_F(UserDefaultsTest, ChangesAreWrittenSoonAfterWithoutSynchronize) {
  defaults().setBool("LoginHomeState", true);
  defaults().setString("enterMQ", QString("x"));
  EXPECT_FALSE(QFileInfo::exists(path())) << "written on the main queue, not at once";
  // Waits for the key that was set last, then reads the first one back through a reload, so both
  // changes must have reached the file.
  ASSERT_TRUE(rt::runUntil([&] { return read(path()).contains("enterMQ"); }));
  EXPECT_TRUE(reloaded().boolForKey("LoginHomeState"));
  EXPECT_EQ(QDir(scratch.path()).entryList(QDir::Files), QStringList{"defaults.json"})
      << "no temporary files are left behind";
}

TEST_F(UserDefaultsTest, ADamagedFileIsMovedAsideLoggedAndTheStoreStartsEmpty) {
  // In turn: no JSON, JSON whose top level is not an object, an object without values, a version
  // that is not accepted, and raw bytes. The last needs its explicit length because it starts with
  // a zero byte, where a plain string would end.
  const QByteArray damaged[] = {
      "not json at all",
      "[1, 2, 3]",
      R"({"version": 1})",
      R"({"version": 2, "values": {}})",
      QByteArray("\x00\xff\xfe", 3),
  };
  for (const QByteArray& bytes : damaged) {
    SCOPED_TRACE(bytes.toStdString());
    // onlyDamagedCopy expects exactly one copy, so those of the previous round have to go first.
    for (const QString& old : damagedCopies())
      QFile::remove(scratch.file(old));
    writeFile(bytes);
    // Opened just before the reload, so the single line counted below comes from reading the
    // damaged file.
    rt::LogCapture log;
    UserDefaults& store = reloaded();
    EXPECT_FALSE(store.contains("QV_LoginState"));
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines()[0].startsWith("[warning]"));

    EXPECT_EQ(onlyDamagedCopy(), bytes) << "the damaged file is kept as it was";

    // The store must stay usable after the damage: a new value is saved at the original path and
    // survives another reload.
    store.setBool("QV_LoginState", true);
    ASSERT_TRUE(store.synchronize());
    EXPECT_TRUE(reloaded().boolForKey("QV_LoginState"));
  }
}

// One entry that cannot be read costs only itself: the sign-in record beside it survives.
TEST_F(UserDefaultsTest, AnEntryThatCannotBeReadIsSkippedAndTheOthersKept) {
  // A fraction under an integer tag, text under a bool tag, a wrong element deep in a list, an
  // unknown tag inside a map, a bare value without a tag, and two tags at once. A fault at any
  // depth drops the whole top-level key, never just the inner element.
  const char* badEntries[] = {
      R"("QV_UserID": {"integer": 1.5})",
      R"("QV_UserID": {"bool": "yes"})",
      R"("QV_UserID": {"list": [{"string": "a"}, {"string": 1}]})",
      R"("QV_UserID": {"map": {"k": {"nonsense": 1}}})",
      R"("QV_UserID": "plain")",
      R"("QV_UserID": {"string": "a", "bool": true})",
  };
  for (const char* bad : badEntries) {
    SCOPED_TRACE(bad);
    for (const QString& old : damagedCopies())
      QFile::remove(scratch.file(old));
    // The bad entry is written between two good ones, so the reader has to carry on past it and
    // not just keep what came before.
    const QByteArray file = QByteArray(R"({"version": 1, "values": {)") +
                            R"("QV_LoginState": {"bool": true}, )" + bad +
                            R"(, "QV_USER_PHONE": {"string": "13800000000"}}})";
    writeFile(file);
    rt::LogCapture log;
    UserDefaults& store = reloaded();
    EXPECT_TRUE(store.boolForKey("QV_LoginState"));
    EXPECT_EQ(store.string("QV_USER_PHONE"), "13800000000");
    EXPECT_FALSE(store.contains("QV_UserID"));
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.contains("QV_UserID")) << log.lines()[0].toStdString();
    EXPECT_FALSE(log.contains("13800000000")) << "values never reach the log";

    EXPECT_EQ(onlyDamagedCopy(), file) << "a copy keeps what was skipped";
    store.setBool("IsRememberMe", true);
    // Writes the file without the skipped entry. If the entry were written back, the next reload
    // would set a second copy aside.
    ASSERT_TRUE(store.synchronize());
    EXPECT_TRUE(reloaded().boolForKey("QV_LoginState"));
    EXPECT_EQ(damagedCopies().size(), 1) << "the rewritten file reads cleanly";
  }
}

TEST_F(UserDefaultsTest, TemporaryFilesOfAnInterruptedWriteAreRemovedAtTheStart) {
  writeFile(R"({"version": 1, "values": {"QV_LoginState": {"bool": true}}})");
  // A leftover is the store's file name, a dot and exactly six letters or digits. The names in
  // others each miss that narrowly: a damaged copy, five characters, seven, six with punctuation,
  // and a different file altogether. They must survive, because the cleanup deletes by name alone.
  const QStringList leftovers = {"defaults.json.Ab3dEf", "defaults.json.zzzzzz"};
  const QStringList others = {"defaults.json.damaged-20240115-100000", "defaults.json.Ab3dE",
                              "defaults.json.Ab3dEfg", "defaults.json.ab-cd!", "settings.json"};
  for (const QString& name : leftovers + others) {
    QFile f(scratch.file(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  rt::LogCapture log;
  EXPECT_TRUE(reloaded().boolForKey("QV_LoginState"));
  QStringList expected = others + QStringList{"defaults.json"};
  // The folder listing is sorted by name, so the expected names must be put in order before the
  // lists are compared.
  expected.sort();
  EXPECT_EQ(QDir(scratch.path()).entryList(QDir::Files, QDir::Name), expected);
  EXPECT_TRUE(log.contains("removed 2 temporary")) << log.lines().join('\n').toStdString();
}

TEST_F(UserDefaultsTest, TheFileIsReadableByTheUserOnly) {
  constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  constexpr auto kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                           QFileDevice::ReadOther | QFileDevice::WriteOther;
  defaults().setString("QV_USER_PHONE", QString("13800000000"));
  ASSERT_TRUE(defaults().synchronize());
  // Qt can also report separate bits for the current user, so the mask keeps just the owner, group
  // and other bits before the comparison.
  EXPECT_EQ(QFile::permissions(path()) & (kOwnerOnly | kOthers), kOwnerOnly);

  // A file an older version left readable by everyone is closed on the next write.
  ASSERT_TRUE(
      QFile::setPermissions(path(), kOwnerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther));
  reloaded().setString("QV_USER_EMAIL", QString("a@example.com"));
  ASSERT_TRUE(defaults().synchronize());
  EXPECT_EQ(QFile::permissions(path()) & (kOwnerOnly | kOthers), kOwnerOnly);
}

TEST_F(UserDefaultsTest, AFailedWriteIsReportedNotHidden) {
  // A regular file stands where the path needs a folder, so the write fails whatever rights the
  // user running the test has.
  QFile blocker(scratch.file("not-a-folder"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  UserDefaults::resetForTesting(scratch.file("not-a-folder/defaults.json"));
  rt::LogCapture log;
  defaults().setBool("flag", true);
  EXPECT_FALSE(defaults().synchronize());
  EXPECT_TRUE(defaults().boolForKey("flag")) << "the value stays in memory";
  EXPECT_TRUE(log.contains("cannot write"));
}

}  // namespace
