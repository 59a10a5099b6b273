#pragma once

#include <QDialog>
#include <QString>
#include <vector>

namespace vantor {

class L10n;

// "About VANTOR": the app icon, name, version, a legal notice and the licences of the libraries
// it ships with.
class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    AboutDialog(const QString& version, const L10n& l10n, QWidget* parent = nullptr);

    // Opens the dialog with the program's version; does nothing when the version is unknown.
    // Returns the dialog, or null.
    static AboutDialog* showAbout(QWidget* parent, const L10n& l10n);
};

// The libraries and their licence texts.
class LicensesDialog : public QDialog {
    Q_OBJECT
  public:
    struct Library {
        QString name;
        QString file;  // below the asset folder's "licenses"
    };
    // Every library a build may ship, ours first.
    static const std::vector<Library>& knownLibraries();
    // Those whose text is in the folder, in that order.
    static std::vector<Library> libraries(const QString& licenseDir);
    // The licence text of a library, or a line saying where it should have been.
    static QString licenseText(const Library& library, const L10n& l10n);

    explicit LicensesDialog(const L10n& l10n, QWidget* parent = nullptr);
};

}  // namespace vantor
