/*
 * Turns a failed project read into a message for the user. openFailureMessage has the reader's
 * error text and the system's code classified into one ReadFailure, then joins the sentence naming
 * the file, a blank line and the reason. The wording comes through the caller's lookup, which is
 * handed an English default with each key.
 */
#include "app/ReadFailureTexts.h"

#include <QDir>
#include <QFile>

namespace tarvik {

using tarvik::ReadFailure;

QString readFailureReason(ReadFailure failure, const CatalogueLookup& text)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when ReadFailure grows. NotAProject, and a value outside the list, leave the switch for
    // the general sentence.
    switch (failure) {
    case ReadFailure::NotFound:
        return text("Files", "NotFoundText", "The file does not exist.");
    case ReadFailure::NoPermission:
        return text("Files", "NoPermissionText", "You are not allowed to read the file.");
    case ReadFailure::NotAFile:
        return text("Files", "NotAFileText", "This is a folder or a device, not a file.");
    case ReadFailure::TooLarge:
        return text("Files", "TooLargeText", "The file is too large to be a project file.");
    case ReadFailure::Incomplete:
        return text("Files", "IncompleteText", "The file ends too early: it is incomplete or not a project file.");
    case ReadFailure::DamagedValues:
        return text("Files", "DamagedValuesText", "A stored stopping time is damaged.");
    case ReadFailure::DamagedRecord:
        return text("Files", "DamagedRecordText", "The project's data is damaged.");
    case ReadFailure::DamagedPicture:
        return text("Files", "DamagedPictureText", "A stored picture is damaged.");
    case ReadFailure::ReadError:
        return text("Files", "ReadErrorText", "The file could not be read from the disk.");
    case ReadFailure::NotAProject:
        break;
    }
    return text("Files", "NotAProjectText", "The file is not a project file, or it is damaged.");
}

QString openFailureMessage(
    const QString& path, const std::string& readerError, std::error_code systemError, const CatalogueLookup& text)
{
    const ReadFailure failure
        = tarvik::classifyReadFailure(readerError, systemError, QFile::encodeName(path).toStdString());
    // A translation must keep %1, or the path is lost. The reason is appended after arg(), so a
    // percent sign in it is not taken for a placeholder.
    return text("Files", "OpenFailedText", "The project file %1 cannot be opened.").arg(QDir::toNativeSeparators(path))
        + QStringLiteral("\n\n") + readFailureReason(failure, text);
}

} // namespace tarvik
