// Every kind of file the suite writes outside its databases, written on a
// file system that really fails: a child process (this test program run
// again) under a small RLIMIT_FSIZE, SIGXFSZ ignored, so write(2) fails with
// EFBIG as it fails on a full disk. Each file is written through the path the
// user takes (the designer's 保存, the preview's 保存 and exports) or as its
// program writes it, with the one box that path shows. The file must hold
// the new bytes when they fit, else its old bytes exactly, and exactly one
// box must name the file and the cause.
#include "DesignSession.h"
#include "FileWriter.h"
#include "IniFile.h"
#include "Report.h"
#include "ReportDesigner.h"
#include "ReportPreview.h"
#include "TemplateReader.h"

#include "QStringPrinter.h"
#include "ScriptedDialogService.h"

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>

#include <sys/resource.h>
#include <sys/stat.h>

using namespace platform::report;

namespace {

// The report-template kind's old bytes, and the template the preview kinds print from.
const QByteArray kTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<clinic-report version="1" title="门诊票据">
  <page paper="A5" orientation="landscape" margins="10"/>
  <band type="title" height="14">
    <text x="0" y="0" width="100" height="9" align="center" font-size="16" bold="true">门诊票据 XS_00001_0000000001</text>
  </band>
</clinic-report>
)";

// The old SysConfig.ini and its expected contents are byte strings as IniFile::gbk encodes them,
// so they compare byte for byte with what the ini writer produces.
QByteArray Gbk(const char* text) { return platform::IniFile::gbk(QString::fromUtf8(text)); }

/// The box the photo desk's guarded command shows for a failure of its own.
struct Failure : std::runtime_error {
    // The caller's own error type for FileWriter::write<Failure>. toStdString stores the text as
    // UTF-8, and the catch reads it back with fromUtf8.
    explicit Failure(const QString& message) : std::runtime_error(message.toStdString()) {}
};

/// What the preview's action writes; the box "文件已保存到" follows.
void fromPreview(const char* action, const QString& file)
{
    Report report;
    report.setTemplate(TemplateReader::readText(kTemplate, QStringLiteral("票据")));
    // The cast relies on runChild having installed a ScriptedDialogService as the dialog service.
    auto& dialogs = static_cast<platform::ScriptedDialogService&>(platform::dialogs());
    dialogs.answerFile(file);
    // The preview window is modal, so it is driven from execModal: the action is found by its
    // objectName and triggered, and that action asks for the queued file; the driver then rejects
    // to close the window.
    dialogs.answerModal([action](QDialog& d) {
        d.findChild<QAction*>(QLatin1String(action))->trigger();
        return int(QDialog::Rejected);
    });
    report.showPreview();
}

// tellsWhereSaved: whether a write that succeeds shows the "文件已保存到" box. Any failure must show
// exactly one box whatever this says.
struct Kind {
    const char* name;
    const char* file;
    QByteArray old;
    std::function<void(const QString& file)> write;  ///< shows its own failure
    bool tellsWhereSaved;
};

// A static list, so the parent and the child index the same kinds by the number passed between
// them.
const std::vector<Kind>& Kinds()
{
    static const std::vector<Kind> kinds = {
        {"SysConfig.ini", "SysConfig.ini", Gbk("[视频]\r\n设备=0\r\n打印单=1\r\n"),
         [](const QString& file) {
             // IniError is shown as the single box that this path shows for a failure.
             try {
                 platform::IniFile(file).writeText(QStringLiteral("视频"), QStringLiteral("设备"), QStringLiteral("1"));
             } catch (const platform::IniError& e) {
                 platform::dialogs().error(e.message());
             }
         },
         false},
        {"report template", "门诊票据.rmf", kTemplate,
         [](const QString& file) {
             ReportDesigner designer(file, DesignerData{});
             // A changed band height gives the designer's save bytes that differ from kTemplate.
             designer.session().setBandHeight(0, 20);
             designer.save();
         },
         false},
        {"prepared report", "票据.rpd", QByteArray(5000, 'r'),
         [](const QString& file) { fromPreview("act_SaveReport", file); }, true},
        {"PDF", "票据.pdf", QByteArray(5000, 'p'), [](const QString& file) { fromPreview("act_ExportPdf", file); },
         true},
        {"CSV", "票据.csv", QByteArray(50, 'c'), [](const QString& file) { fromPreview("act_ExportCsv", file); },
         true},
        {"拍照.bmp", "拍照.bmp", QByteArray(3000, 'b'),
         [](const QString& file) {
             // The photo is encoded to BMP in memory first, so the only file written is the one
             // that goes through FileWriter.
             QImage photo(40, 30, QImage::Format_RGB888);
             photo.fill(Qt::red);
             QByteArray bmp;
             {
                 QBuffer buffer(&bmp);
                 buffer.open(QIODevice::WriteOnly);
                 photo.save(&buffer, "BMP");
             }
             try {
                 platform::FileWriter::write<Failure>(file, bmp);
             } catch (const Failure& e) {
                 platform::dialogs().error(QString::fromUtf8(e.what()));
             }
         },
         false},
    };
    return kinds;
}

// The three file-size limits each kind is written under, each in a folder of its own.
enum class Limit { Fits, FailsAtFirstWrite, FailsAtLastWrite };

const char* Name(Limit l)
{
    switch (l) {
    case Limit::Fits: return "fits";
    case Limit::FailsAtFirstWrite: return "fails at the first write";
    case Limit::FailsAtLastWrite: return "fails at the last write";
    }
    return "";
}

void putFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

QByteArray fileContent(const QString& path)
{
    QFile file(path);
    // "<missing>" differs from every kind's old bytes, so a file that is gone never passes as
    // untouched.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

/// A folder holding the kind's old file.
void prepare(const Kind& kind, const QString& folder)
{
    // The folders of folderFor do not exist until this creates them.
    QDir().mkpath(folder);
    putFile(QDir(folder).filePath(QString::fromUtf8(kind.file)), kind.old);
}

const std::initializer_list<Limit> kLimits = {Limit::Fits, Limit::FailsAtFirstWrite, Limit::FailsAtLastWrite};

// The folder name is "<kind>-<limit>"; for example, kind 2 under FailsAtLastWrite is "2-2".
QString folderFor(const QString& root, std::size_t kind, Limit limit)
{
    return QDir(root).filePath(QStringLiteral("%1-%2").arg(kind).arg(int(limit)));
}

// The child: writes the kind once where nothing limits it, to learn the
// sizes, then once under each limit in that limit's folder; prints each box
// shown ("shown:<limit>:<text>").
[[noreturn]] void runChild(const QString& order)
{
    // The order is "k|root". section(u'|', 1) returns everything after the first bar, so a root
    // containing '|' stays whole.
    const std::size_t k = order.section(u'|', 0, 0).toUInt();
    const QString root = order.section(u'|', 1);
    const Kind& kind = Kinds().at(k);

    platform::ScriptedDialogService dialogs;
    // Up to eight boxes across the trial and the three limits get an answer without counting as
    // unexpected.
    for (int i = 0; i < 8; ++i)
        dialogs.answerMessage(platform::DialogButton::Ok);
    // The trial runs with no limit. It learns the size of the target and of the largest file any
    // step writes beside it.
    const QString trial = QDir(root).filePath(QStringLiteral("trial"));
    prepare(kind, trial);
    kind.write(QDir(trial).filePath(QString::fromUtf8(kind.file)));
    // Hidden files are included, so dot-named files written beside the target count toward the
    // largest size too.
    qint64 largest = 0;
    for (const QFileInfo& f : QDir(trial).entryInfoList(QDir::Files | QDir::Hidden))
        largest = std::max(largest, f.size());
    // Under FailsAtLastWrite the limit is one byte less than this. For example, with 3054 bytes
    // written, a limit of 3053 lets every byte but the last through.
    const qint64 written = QFileInfo(QDir(trial).filePath(QString::fromUtf8(kind.file))).size();
    std::printf("written:%lld\n", static_cast<long long>(written));

    // With SIGXFSZ ignored, going past the limit makes write(2) fail with EFBIG instead of killing
    // the child.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit unlimited{};
    getrlimit(RLIMIT_FSIZE, &unlimited);
    for (const Limit limit : kLimits) {
        // Clearing the log makes the lines printed below belong to this limit alone.
        dialogs.clearLog();
        rlimit bound = unlimited;
        // Fits allows the largest file of the trial, so every write fits; a limit of 0 fails the
        // very first byte.
        bound.rlim_cur = limit == Limit::Fits                ? rlim_t(largest)
                         : limit == Limit::FailsAtFirstWrite ? 0
                                                             : rlim_t(written - 1);
        setrlimit(RLIMIT_FSIZE, &bound);
        kind.write(QDir(folderFor(root, k, limit)).filePath(QString::fromUtf8(kind.file)));
        setrlimit(RLIMIT_FSIZE, &unlimited);  // a soft limit goes back up to the hard one
        // Base64 keeps a text with line breaks or colons as one field of one line for the parent's
        // split.
        for (const QString& text : dialogs.messages())
            std::printf("shown:%d:%s\n", int(limit), text.toUtf8().toBase64().constData());
    }
    // _Exit skips stdio flushing, destructors and the rest of gtest, so the output is flushed
    // first and the child ends with code 0.
    std::fflush(stdout);
    std::_Exit(0);
}

}  // namespace

TEST(FileWriter, EveryKindOfFileIsWholeOrUntouchedOnAFailingFileSystem)
{
    // Set only in a child started below: the same test program then acts as the child and never
    // returns from runChild.
    if (const QByteArray order = qgetenv("CLINIC_FILE_WRITE_CHILD"); !order.isEmpty())
        runChild(QString::fromUtf8(order));

    for (std::size_t k = 0; k < Kinds().size(); ++k) {
        const Kind& kind = Kinds()[k];
        // The temporary folder and every limit's folder in it are removed at the end of each kind.
        QTemporaryDir root;
        // The parent prepares the three limit folders; the child prepares its trial folder itself.
        for (const Limit limit : kLimits)
            prepare(kind, folderFor(root.path(), k, limit));

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CLINIC_FILE_WRITE_CHILD"), QStringLiteral("%1|%2").arg(k).arg(root.path()));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The filter runs only this test in the child, so the child never reaches the other tests.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=FileWriter.EveryKindOfFileIsWholeOrUntouchedOnAFailingFileSystem")});
        ASSERT_TRUE(child.waitForFinished(120000)) << kind.name;
        ASSERT_EQ(child.exitCode(), 0) << kind.name;
        QHash<int, QStringList> shown;
        qint64 written = -1;
        // Lines are "written:<size>" or "shown:<limit>:<base64>". Base64 holds no ':', so three
        // parts mean one box; an empty last line matches neither form.
        for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> parts = line.split(':');
            if (parts[0] == "shown" && parts.size() == 3)
                shown[parts[1].toInt()] << QString::fromUtf8(QByteArray::fromBase64(parts[2]));
            else if (parts[0] == "written" && parts.size() == 2)
                written = parts[1].toLongLong();
        }

        for (const Limit limit : kLimits) {
            SCOPED_TRACE(std::string(kind.name) + ", " + Name(limit));
            const QString folder = folderFor(root.path(), k, limit);
            const QString file = QDir(folder).filePath(QString::fromUtf8(kind.file));
            const QStringList boxes = shown.value(int(limit));
            // No temporary .part file is left beside the target under any limit.
            EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".part")),
                      QStringList());
            if (limit == Limit::Fits) {
                // The file is the size the trial wrote and no longer holds the old bytes.
                EXPECT_EQ(QFileInfo(file).size(), written);
                EXPECT_NE(fileContent(file), kind.old);
                // int(tellsWhereSaved) is 0 or 1: only kinds that tell where they saved show a box
                // on success.
                ASSERT_EQ(boxes.size(), int(kind.tellsWhereSaved)) << boxes.join(u'\n').toStdString();
                if (kind.tellsWhereSaved) {
                    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("文件已保存到"))) << boxes[0].toStdString();
                }
                continue;
            }
            // A failed write leaves the old bytes exactly, and one box gives the cause for EFBIG
            // together with the file's name.
            EXPECT_EQ(fileContent(file), kind.old);
            ASSERT_EQ(boxes.size(), 1) << boxes.join(u'\n').toStdString();
            EXPECT_TRUE(boxes[0].contains(QStringLiteral("文件超出了系统允许的大小"))) << boxes[0].toStdString();
            EXPECT_TRUE(boxes[0].contains(QFileInfo(file).fileName())) << boxes[0].toStdString();
        }
    }
}

TEST(FileWriter, LeavesAFileThatHoldsTheBytesAlreadyUntouchedAndNamesTheCauseOfAFailure)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("SysConfig.ini"));
    putFile(file, Gbk("[视频]\r\n设备=1\r\n"));
    // A replace renames a new file over the target, so an unchanged inode means the file was not
    // rewritten.
    const auto inode = [&] {
        struct stat status {};
        ::stat(QFile::encodeName(file).constData(), &status);
        return status.st_ino;  // a replaced file is a new one
    };
    const auto before = inode();
    // The same bytes, directly or as the same ini value, return no failure and keep the inode.
    EXPECT_EQ(platform::FileWriter::replace(file, Gbk("[视频]\r\n设备=1\r\n")), QString());
    platform::IniFile(file).writeText(QStringLiteral("视频"), QStringLiteral("设备"), QStringLiteral("1"));
    EXPECT_EQ(inode(), before);
    platform::IniFile(file).writeText(QStringLiteral("视频"), QStringLiteral("设备"), QStringLiteral("2"));
    EXPECT_NE(inode(), before);
    EXPECT_EQ(fileContent(file), Gbk("[视频]\r\n设备=2\r\n"));

    // The folder "无" does not exist, so the failure text starts with the native path and 文件夹不存在.
    const QString missing = platform::FileWriter::replace(dir.filePath(QStringLiteral("无/票据.csv")), "a");
    EXPECT_TRUE(missing.startsWith(QStringLiteral("无法写入文件“%1”：文件夹不存在。\r")
                                       .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("无/票据.csv"))))))
        << missing.toStdString();
    // A folder with the target's name is refused before any temporary file is created.
    QDir(dir.path()).mkdir(QStringLiteral("票据.pdf"));
    const QString folder = platform::FileWriter::replace(dir.filePath(QStringLiteral("票据.pdf")), "a");
    EXPECT_TRUE(folder.contains(QStringLiteral("同名的文件夹已经存在"))) << folder.toStdString();
}
