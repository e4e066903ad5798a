// Renders some texts of every language, looked up through QmlTranslator and the embedded
// catalogues, into a PNG, so that a person can check that Chinese shows as real glyphs.
// Usage: orvo-languagepreview [OUTPUT.png]   (default: screenshots/languages.png)

#include "isolatedsettings.h"
#include "qmltranslator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

// One lookup key, the pair handed to QCoreApplication::translate; it must match a catalogue entry
// exactly, trailing blank included, or the source text is drawn unchanged.
struct Text
{
    const char *context;
    const char *source;
};

// Drawn top to bottom in every column; only the last text holds a line break, so it takes two
// rows.
const Text texts[] = {
    {"main", "ORVO Network Configuration Tool "},
    {"main", "Search device"},
    {"main", "Clear device list"},
    {"main", "&Settings"},
    {"main", "&Traditional Chinese"},
    {"ORVO", "Select Network Interface for Scanning"},
    {"ModelListItem", "Number of Devices:"},
    {"ModelListItem", "Host Name"},
    {"ModelListItem", "Mask"},
    {"ModelListItem", "Save"},
    {"ModelListItem", " is configured.\nPlease scan to refresh."},
};

} // namespace

int main(int argc, char *argv[])
{
    // Offscreen rendering lets the tool run without a display; a platform already chosen in the
    // environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    IsolatedSettings settings;  // language switches here must not change the user's choice
    QGuiApplication app(argc, argv);
    const QString output = app.arguments().value(1, QStringLiteral("screenshots/languages.png"));

    const QStringList languages = {QStringLiteral("en_US"), QStringLiteral("zh_CN"), QStringLiteral("zh_TW")};
    const int columnWidth = 420;
    const int lineHeight = 30;
    const int rows = int(sizeof texts / sizeof texts[0]) + 2;  // two-line text at the end
    // With 11 texts, rows is 13 and the image is 420 × 3 = 1260 by 30 × 15 = 450 pixels, while the
    // last text ends at y = 413.
    QImage image(columnWidth * languages.size(), lineHeight * (rows + 2), QImage::Format_RGB32);
    image.fill(QColor(0xF5, 0xF8, 0xFB));

    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = painter.font();
    font.setPixelSize(18);

    QmlTranslator translator;
    for (int column = 0; column < languages.size(); ++column) {
        // Installs the column's catalogue before its texts are looked up, so each translate call
        // below reads that language.
        translator.setTranslation(languages[column]);
        const int x = column * columnWidth + 16;
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(QColor(0x0E, 0x2A, 0x45));
        painter.drawText(QRect(x, 8, columnWidth - 24, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         translator.currentLanguage());
        font.setBold(false);
        painter.setFont(font);
        int y = 8 + lineHeight * 3 / 2;
        for (const Text &text : texts) {
            const QString shown = QCoreApplication::translate(text.context, text.source);
            // A text with one line break gets a 60-pixel box, and y moves past both of its lines.
            const int lines = shown.count(QLatin1Char('\n')) + 1;
            const QRect box(x, y, columnWidth - 24, lineHeight * lines);
            painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, shown);
            y += box.height();
        }
        // Separators sit between columns only, at the right edge of each column's text area.
        if (column + 1 < languages.size()) {
            painter.setPen(QColor(0x5B, 0x8D, 0xB6));
            painter.drawLine(x + columnWidth - 24, 8, x + columnWidth - 24, image.height() - 8);
        }
    }
    painter.end();

    // Creates the output's folder, screenshots by default and relative to the working directory,
    // because saving into a missing folder fails.
    QDir().mkpath(QFileInfo(output).absolutePath());
    if (!image.save(output, "PNG")) {
        std::fprintf(stderr, "orvo-languagepreview: cannot write %s\n", qPrintable(output));
        return 1;
    }
    std::printf("%s\n", qPrintable(QFileInfo(output).absoluteFilePath()));
    return 0;
}
