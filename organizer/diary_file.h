#pragma once
// Diary files: one text file per diary entry, named after the entry's title with ".dll", in
// the folder mydiary under the application folder. A file holds the body in the national
// encoding, its lines ended by CR LF, the last line too. A title reaches the file system only
// when it names a file inside mydiary.
#include <QString>
#include <QStringList>
#include <optional>
#include <string>

namespace organizer {

std::string diaryFolder();

// Why a title cannot name a diary file (a path separator or another character a file name
// cannot hold, a control character, "." or "..", a name too long); none when it can.
std::optional<QString> titleProblem(const QString& title);

// The body as the body box holds it (lines separated by "\n") and as a file holds it.
std::string bodyFileBytes(const QString& body);
QString bodyOfFile(std::string_view bytes);

// Writes the title's file through a temporary file beside it, renamed over the file once
// written whole; nothing is left half written. The problem in words when it fails.
std::optional<QString> writeDiaryFile(const QString& title, const QString& body);

struct DiaryBody {
    QString text;
    std::optional<QString> problem;  // the file is missing or unreadable; text is then empty
};
DiaryBody readDiaryFile(const QString& title);

// Deletes every file of mydiary whose name ends in ".dll" (folders in it, and what lies
// below or beside it, are left alone). The names it could not delete.
QStringList deleteDiaryFiles();

}  // namespace organizer
