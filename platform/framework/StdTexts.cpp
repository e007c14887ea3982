/*
 * Builds the framework's user-visible messages from fixed UTF-8 texts. A file failure is composed
 * in two steps: AfxErrorReason or AfxFileKindReason supplies the reason, and AfxFileErrorText
 * joins it to the path and the failed action. Texts that need no composing are returned as views
 * of string literals, which stay valid for the whole run; those that include a path, target or
 * number are returned as new strings.
 */
#include "platform/framework/StdTexts.h"

#include <cerrno>

std::string AfxFileErrorText(FileAction action, std::string_view path, std::string_view reason)
{
    // Each verb begins with a space and ends with a line break, so the path and action form the
    // first line and the reason starts the second.
    std::string_view verb;
    switch (action) {
    case FileAction::Open:
        verb = " を開けません。\n";
        break;
    case FileAction::Read:
        verb = " を読み込めません。\n";
        break;
    case FileAction::Save:
        verb = " を保存できません。\n";
        break;
    }
    return std::string(path) + std::string(verb) + std::string(reason);
}

std::string AfxErrorReason(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return "ファイルまたはフォルダが見つかりません。";
    case EACCES:
    case EPERM:
        return "ファイルへのアクセスが拒否されました。";
    case EROFS:
        return "ディスクは書き込み禁止になっています。";
    case ENOSPC:
#ifdef EDQUOT // a quota is POSIX's; Windows reports a full disk alone
    // Shares the full-disk text, since either way no more can be written.
    case EDQUOT:
#endif
        return "ディスクの空き容量が不足しています。";
    case EISDIR:
        return "この名前はフォルダです。";
    case ENAMETOOLONG:
        return "ファイル名が長すぎます。";
    case EFBIG:
        return "ファイルが大きすぎます。";
    case EMFILE:
    case ENFILE:
        return "開いているファイルが多すぎます。";
    case ENOMEM:
        return std::string(AfxOutOfMemoryText());
    case EIO:
        return "ディスクの読み書き中にエラーが発生しました。";
    case ELOOP:
        return "シンボリック リンクが多すぎます。";
    case EXDEV:
        return "ファイルを別のドライブへ移動できません。";
    default:
        // The number is kept in the text so that an unlisted error can still be identified.
        return "予期しないエラーが発生しました (エラー番号 " + std::to_string(error) + ")。";
    }
}

std::string_view AfxFileKindReason(FileKind kind)
{
    switch (kind) {
    case FileKind::Folder:
        return "この名前はフォルダです。";
    case FileKind::Pipe:
        return "この名前はパイプです。通常のファイルだけを扱えます。";
    case FileKind::Socket:
        return "この名前はソケットです。通常のファイルだけを扱えます。";
    case FileKind::Device:
        return "この名前はデバイスです。通常のファイルだけを扱えます。";
    case FileKind::Other:
        // Leaves the switch for the general text below, which also covers a value outside the
        // enumerators.
        break;
    }
    return "通常のファイルではありません。";
}

std::string_view AfxOutOfMemoryText() { return "メモリが不足しています。"; }

std::string_view AfxCannotCreateDocumentText() { return "空のドキュメントを作成できませんでした。"; }

std::string AfxReplaceQuestionText(std::string_view path)
{
    return std::string(path) + " は既に存在します。\n上書きしますか?";
}

std::string AfxPrintFailedText(std::string_view target)
{
    return "印刷できませんでした。\n" + std::string(target);
}

std::string_view AfxNoPrinterText()
{
    return "プリンタがありません。\nプリンタを追加してから、もう一度実行してください。";
}

const PreviewTexts& AfxPreviewTexts()
{
    // Static storage keeps the returned reference valid after the call.
    static constexpr PreviewTexts kTexts{"印刷のプレビュー", "印刷", "前のページ", "次のページ", "閉じる"};
    return kTexts;
}

std::string_view AfxUntitledText() { return "Untitled"; }

std::string_view AfxAllFilesText() { return "All Files (*.*)"; }
