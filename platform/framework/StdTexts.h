#pragma once

#include <string>
#include <string_view>

// The framework's own words, in the language of the whole interface
// (Japanese). Every text the framework shows comes from here.

// What the user asked of a file when it failed.
enum class FileAction { Open, Read, Save };

// The message of a file failure: the action on path, then the reason.
std::string AfxFileErrorText(FileAction action, std::string_view path, std::string_view reason);
// The reason for an errno value; a value without its own words gets its number.
std::string AfxErrorReason(int error);
// What a name that is not a regular file names.
enum class FileKind { Folder, Pipe, Socket, Device, Other };
// The reason for refusing a file that is not a regular one.
std::string_view AfxFileKindReason(FileKind kind);

// A memory allocation failed; the program carries on where it can.
std::string_view AfxOutOfMemoryText();
// The document, its frame or its view could not be made.
std::string_view AfxCannotCreateDocumentText();
// The question before an existing file is replaced.
std::string AfxReplaceQuestionText(std::string_view path);
// A print job that could not be printed to target (a printer or a file).
std::string AfxPrintFailedText(std::string_view target);
// Printing, print set-up or preview asked for where the system has no printer.
std::string_view AfxNoPrinterText();

// The print preview's caption and buttons, as Qt's preview words them.
struct PreviewTexts {
    std::string_view caption;
    std::string_view print;
    std::string_view previous;
    std::string_view next;
    std::string_view close;
};
const PreviewTexts& AfxPreviewTexts();

// Two texts keep the words the application's design gives them: the title
// of a new document and the name of the file dialogs' one filter.
std::string_view AfxUntitledText();
std::string_view AfxAllFilesText();
