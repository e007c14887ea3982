/*
 * Builds a fixed-size dialog from a template. The constructor sets the font, measures the base
 * units from it and only then places anything, because ToPixels depends on those units. AddControl
 * creates each control as a child of the dialog, which therefore deletes it.
 */
#include "platform/framework/qt/TemplateDialog.h"

#include "platform/framework/ResourceTable.h"
#include "platform/framework/qt/IcoIcon.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace {

QString Utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A static icon control takes the size of a standard large icon.
constexpr int kIconSize = 32;

}

TemplateDialog::TemplateDialog(const res::DialogTemplate& dialog, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    QFont dialogFont(Utf8(dialog.fontName));
    dialogFont.setPointSize(dialog.fontPoints);
    setFont(dialogFont);

    // The base units: the average width of the Latin letters and the line height.
    const QFontMetrics metrics(dialogFont);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Adding 26, half of 52, rounds to the nearest pixel: an advance of 390 gives 8, one of 389
    // gives 7.
    m_baseUnitX = (metrics.horizontalAdvance(letters) + 26) / 52;
    m_baseUnitY = metrics.height();

    setWindowTitle(Utf8(dialog.caption));
    setFixedSize(ToPixels(0, 0, dialog.cx, dialog.cy).size());
    for (const res::DialogControl& control : dialog.controls)
        AddControl(control);
}

QRect TemplateDialog::ToPixels(int x, int y, int cx, int cy) const
{
    // A horizontal unit is a quarter of the base width, a vertical one an eighth of the height.
    // Division truncates: 50 units at a base width of 7 make 350 / 4 = 87 pixels.
    const auto horizontal = [this](int units) { return units * m_baseUnitX / 4; };
    const auto vertical = [this](int units) { return units * m_baseUnitY / 8; };
    return QRect(horizontal(x), vertical(y), horizontal(cx), vertical(cy));
}

void TemplateDialog::AddControl(const res::DialogControl& control)
{
    const QRect rect = ToPixels(control.x, control.y, control.cx, control.cy);
    switch (control.kind) {
    case res::DialogControl::Kind::Icon: {
        auto* label = new QLabel(this);
        label->setPixmap(IconFromIco(AfxFindIcon(control.iconId)).pixmap(kIconSize, kIconSize));
        // Only the position comes from the template; its width and height are ignored.
        label->setGeometry(QRect(rect.topLeft(), QSize(kIconSize, kIconSize)));
        break;
    }
    case res::DialogControl::Kind::StaticText: {
        auto* label = new QLabel(this);
        // Keeps Qt from reading markup in the text as formatting.
        label->setTextFormat(Qt::PlainText);
        label->setText(Utf8(control.text));
        label->setGeometry(rect);
        break;
    }
    case res::DialogControl::Kind::DefaultButton: {
        auto* button = new QPushButton(Utf8(control.text), this);
        button->setDefault(true);
        button->setGeometry(rect);
        // Copied because the click comes after the reference to control has gone.
        const int id = control.id;
        connect(button, &QPushButton::clicked, this, [this, id] { done(id); });
        break;
    }
    }
}
