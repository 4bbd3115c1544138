/*
 * Installs at most one translator per call on the application object: Qt's own texts for Chinese,
 * the editor's for English. InstallTranslation also sets the default locale.
 */
#include "app/qttranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstallQtTranslation(QCoreApplication& app) {
    const QString folders[] = {QStringLiteral(":/translations"),
                               QCoreApplication::applicationDirPath() +
                                   QStringLiteral("/translations"),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    for (const QString& folder : folders) {
        // The application is the parent and owns a translator that stays installed. One that fails
        // to load or install is deleted before the next folder is tried, so failures don't pile
        // up.
        auto* translator = new QTranslator(&app);
        if (translator->load(QStringLiteral("qtbase_zh_CN"), folder) &&
            QCoreApplication::installTranslator(translator))
            return true;
        delete translator;
    }
    return false;
}

bool InstallTranslation(QCoreApplication& app, ELanguage language) {
    if (language == ELanguage::kChinese) {
        // Set before the lookup, so the locale stays Chinese even when no folder has the
        // translation and the result is false.
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
        return InstallQtTranslation(app);
    }
    // Qt's own texts are English already.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral(":/translations/tessara_en.qm")) &&
        QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}
