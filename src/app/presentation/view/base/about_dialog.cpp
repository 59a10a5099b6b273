#include "presentation/view/base/about_dialog.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "l10n/l10n.h"
#include "presentation/view/base/assets.h"
#include "presentation/view/base/theme.h"

namespace vantor {

AboutDialog::AboutDialog(const QString& version, const L10n& l10n, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(l10n.aboutTitle());
    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(appIcon().pixmap(64, 64));
    head->addWidget(icon, 0, Qt::AlignTop);
    auto* text = new QVBoxLayout;
    auto* name = new QLabel(QStringLiteral("VANTOR"), this);
    QFont font = name->font();
    font.setPointSizeF(font.pointSizeF() * theme::kHeadingScale);
    font.setBold(true);
    name->setFont(font);
    auto* versionLabel = new QLabel(version, this);
    versionLabel->setObjectName(QStringLiteral("version"));
    auto* legal = new QLabel(l10n.legalNotice(), this);
    legal->setObjectName(QStringLiteral("legalNotice"));
    text->addWidget(name);
    text->addWidget(versionLabel);
    text->addSpacing(12);
    text->addWidget(legal);
    head->addLayout(text, 1);
    layout->addLayout(head);

    auto* buttons = new QHBoxLayout;
    auto* licenses = new QPushButton(l10n.viewLicenses(), this);
    licenses->setObjectName(QStringLiteral("licensesButton"));
    auto* close = new QPushButton(l10n.close(), this);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(licenses);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(licenses, &QPushButton::clicked, this, [this, &l10n] {
        auto* dialog = new LicensesDialog(l10n, this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
    });
}

AboutDialog* AboutDialog::showAbout(QWidget* parent, const L10n& l10n) {
    // The host sets the version from its version information.
    const QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty()) return nullptr;
    auto* dialog = new AboutDialog(version, l10n, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

const std::vector<LicensesDialog::Library>& LicensesDialog::knownLibraries() {
    static const std::vector<Library> list = {
        {QStringLiteral("VANTOR"), QStringLiteral("vantor.txt")},
        {QStringLiteral("Qt"), QStringLiteral("qt.txt")},
        {QStringLiteral("SQLite"), QStringLiteral("sqlite.txt")},
        {QStringLiteral("SQLiteCpp"), QStringLiteral("sqlitecpp.txt")},
        {QStringLiteral("libjpeg-turbo"), QStringLiteral("libjpeg-turbo.txt")},
        {QStringLiteral("xcb"), QStringLiteral("xcb.txt")},
        {QStringLiteral("mingw-w64 runtime"), QStringLiteral("mingw-runtime.txt")},
    };
    return list;
}

std::vector<LicensesDialog::Library> LicensesDialog::libraries(const QString& licenseDir) {
    // Each platform's build puts the texts of what that program uses; the rest is not shipped.
    std::vector<Library> present;
    for (const Library& library : knownLibraries()) {
        if (QFileInfo::exists(licenseDir + QLatin1Char('/') + library.file))
            present.push_back(library);
    }
    return present;
}

QString LicensesDialog::licenseText(const Library& library, const L10n& l10n) {
    const QString path = assetPath(QStringLiteral("licenses/") + library.file);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return l10n.licenceMissing().arg(path);
    return QString::fromUtf8(file.readAll());
}

LicensesDialog::LicensesDialog(const L10n& l10n, QWidget* parent) : QDialog(parent) {
    setWindowTitle(l10n.licenses());
    resize(760, 520);
    auto* layout = new QVBoxLayout(this);
    auto* splitter = new QSplitter(this);
    auto* list = new QListWidget(splitter);
    list->setObjectName(QStringLiteral("libraries"));
    auto* text = new QPlainTextEdit(splitter);
    text->setObjectName(QStringLiteral("licenseText"));
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    const std::vector<Library> shown = libraries(assetPath(QStringLiteral("licenses")));
    for (const Library& library : shown) list->addItem(library.name);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);
    auto* close = new QPushButton(l10n.close(), this);
    close->setObjectName(QStringLiteral("closeButton"));
    layout->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(list, &QListWidget::currentRowChanged, this, [text, shown, &l10n](int row) {
        if (row >= 0 && row < int(shown.size()))
            text->setPlainText(licenseText(shown[size_t(row)], l10n));
    });
    list->setCurrentRow(0);
}

}  // namespace vantor
