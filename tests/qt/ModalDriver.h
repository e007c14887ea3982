#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

#include <functional>

// Acts on the next modal dialog of type Dialog as soon as it is shown, from
// inside its event loop: the way a user would answer it.
template <class Dialog>
void WhenModal(std::function<void(Dialog*)> act)
{
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, qApp, [poll, act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        act(dialog);
    });
    poll->start(10);
}

// Answers a file dialog with path once its folder has loaded; false when
// the dialog never listed an existing file as selectable or never took the
// name.
inline bool ChooseFile(QFileDialog* dialog, const QString& path)
{
    dialog->setDirectory(QFileInfo(path).absolutePath());
    auto* model = dialog->findChild<QFileSystemModel*>();
    const bool listed = !QFileInfo::exists(path) || QTest::qWaitFor([&] {
        const QModelIndex index = model->index(path);
        return index.isValid() && (model->flags(index) & Qt::ItemIsEnabled);
    });
    // Typed, as a user would: selectFile leaves a focused name field alone.
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(QFileInfo(path).fileName());
    const bool taken = QTest::qWaitFor([&] { return dialog->selectedFiles() == QStringList{path}; });
    static_cast<QDialog*>(dialog)->accept(); // QFileDialog hides the public slot
    return listed && taken;
}
