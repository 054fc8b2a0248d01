// The application's own windows with a language module: captions, buttons,
// column headers and the toolkit's file dialog speak German or Spanish, while
// the values the windows store stay English.

#include "project_home.h"

#include "app/ui/fm_about.h"
#include "app/ui/fm_splash.h"
#include "app/ui/form_choose.h"
#include "app/ui/form_new_project.h"
#include "app/ui/form_prepere_category.h"
#include "app/ui/form_support.h"
#include "app/ui/form_tips.h"
#include "app/ui/frame_project_setting.h"
#include "app/ui/frm_import_project.h"
#include "app/ui/frm_rename_close_project.h"
#include "app/ui/frm_system.h"
#include "app/ui/linkage_page.h"
#include "app/ui/manual_submit_page.h"
#include "app/ui/search_engines_page.h"
#include "app/ui/start_up.h"
#include "platform/file_dialogs.h"
#include "support/language_module.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

namespace {

class AppWindowsLanguageTest : public ProjectHome {
protected:
    void SetUp() override
    {
        ProjectHome::SetUp();
        m_shots = QStringLiteral(ZEPHLON_BINARY_DIR) + QStringLiteral("/screenshots/");
        QDir().mkpath(m_shots);
    }

    // Shows the window, lets it lay out and saves <name>_<language>.png.
    void shoot(QWidget& window, const char* name, const char* language)
    {
        window.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(window.grab().save(m_shots + QLatin1String(name) + QLatin1Char('_') + QLatin1String(language) +
                                       QStringLiteral(".png")))
            << name;
    }

    template <class T = QPushButton> static QString textOf(QObject& parent, const char* name)
    {
        T* widget = parent.findChild<T*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget ? widget->text() : QString();
    }

    static QStringList groupTitles(QWidget& parent)
    {
        QStringList titles;
        for (QGroupBox* box : parent.findChildren<QGroupBox*>())
            titles << box->title();
        return titles;
    }

    QString m_shots;
};

// Every window of the application part, one module at a time beside the
// "program"; the rate picked in System options is written in English.
TEST_F(AppWindowsLanguageTest, LanguageModulesTranslateTheWindowsAndKeepStoredValuesEnglish)
{
    struct Case {
        const char* extension;
        const char* systemTitle;
        const char* internetTab;
        const char* cable;
        const char* proxyGroup;
        const char* chooseTitle;
        const char* lastSubmit;
        const char* newProjectName;
        const char* categoryGroup;
        const char* runTips;
        const char* aboutTitle;
        const char* supportSubmit;
        const char* importTitle;
        const char* startSearch;
        const char* renameNo;
        const char* pleaseWait;
        const char* linkageHeader;
        const char* resultsTab;
        const char* manualHome;
        const char* splashDone;
        const char* lookIn;
        const char* saveButton;
        const char* sizeColumn;
    };
    // clang-format off
    const Case cases[] = {
        {"deu", "Systemoptionen", "Interneteinstellungen", "Kabel", "Proxy", "Projekt auswählen",
         "Eingetragen", "Projekt&name", "Standardkategorie des Projekts", "Tipps beim Programmstart zeigen",
         "Über Zephlon 6.58", "Absenden", "Frühere Sitzungen importieren", "Suche starten", "Nein", "Bitte warten.",
         "Abfrageadresse", "Ergebnisse", "Zur Hauptseite", "Fertig.", "Suchen in:", "S&peichern", "Größe"},
        {"esn", "Opciones del sistema", "Configuración de Internet", "Cable", "Proxy", "Elegir proyecto",
         "Última alta", "&Nombre del proyecto", "Categoría predeterminada del proyecto",
         "Mostrar consejos al iniciar el programa", "Acerca de Zephlon 6.58", "Enviar",
         "Importar sesiones anteriores", "Iniciar búsqueda", "No", "Espere, por favor.", "Dirección de consulta",
         "Resultados", "Ir a la página principal", "Listo.", "Buscar en:", "&Guardar", "Tamaño"},
    };
    // clang-format on
    makeProject(QStringLiteral("Shop"));
    QFile tips(Paths::home() + QStringLiteral("tips.db"));
    ASSERT_TRUE(tips.open(QIODevice::WriteOnly));
    tips.write("Save your project before you submit it.\n");
    tips.close();
    Registry::setValue(QStringLiteral("RunNews"), QStringLiteral("1"));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        const char* lang = c.extension;
        const LanguageModuleInForce module((QByteArray(".") + lang).constData());
        ASSERT_TRUE(module.ok());

        {
            Registry::setValue(QStringLiteral("SpeedConnection"), QStringLiteral("Cable"));
            TfrmSystem system;
            EXPECT_EQ(system.windowTitle(), QString::fromUtf8(c.systemTitle));
            EXPECT_EQ(system.findChild<QTabWidget*>(QStringLiteral("pcSystem"))->tabText(0),
                      QString::fromUtf8(c.internetTab));
            EXPECT_TRUE(groupTitles(system).contains(QString::fromUtf8(c.proxyGroup)));
            EXPECT_EQ(textOf<QCheckBox>(system, "cbRunTips"), QString::fromUtf8(c.runTips));
            shoot(system, "system_options", lang);
            auto* speed = system.findChild<QComboBox*>(QStringLiteral("cbSpeedConnection"));
            EXPECT_EQ(speed->currentText(), QString::fromUtf8(c.cable));
            speed->setCurrentIndex(TfrmSystem::speedItems().indexOf(QStringLiteral("Fiber")));
            EXPECT_NE(speed->currentText(), QStringLiteral("Fiber")) << "the rate should be shown translated";
            ASSERT_TRUE(system.applyAndClose());
            EXPECT_EQ(Registry::value(QStringLiteral("SpeedConnection")), QStringLiteral("Fiber"));
        }
        {
            TFormChoose choose;
            choose.setViewType(TFormChoose::ViewDetails);
            EXPECT_EQ(choose.windowTitle(), QString::fromUtf8(c.chooseTitle));
            EXPECT_EQ(choose.model()->horizontalHeaderItem(TFormChoose::ColLastSubmit)->text(),
                      QString::fromUtf8(c.lastSubmit));
            choose.selectProject(choose.model()->item(0)->data(Qt::UserRole).toInt());
            shoot(choose, "choose_project", lang);
        }
        {
            TFormNewProject newProject;
            shoot(newProject, "new_project", lang);
            const auto labels = newProject.findChildren<QLabel*>();
            QStringList texts;
            for (QLabel* label : labels)
                texts << label->text();
            EXPECT_TRUE(texts.contains(QString::fromUtf8(c.newProjectName))) << texts.join(u'|').toStdString();
        }
        {
            TFrameProjectSetting settings;
            settings.showProject();
            settings.resize(900, 560);
            EXPECT_TRUE(groupTitles(settings).contains(QString::fromUtf8(c.categoryGroup)));
            shoot(settings, "project_settings", lang);
        }
        {
            TFormTips tipsWindow(true);
            tipsWindow.nextTip();
            EXPECT_EQ(tipsWindow.runTipsBox()->text(), QString::fromUtf8(c.runTips));
            EXPECT_NE(tipsWindow.newsText(), QStringLiteral("Getting news..."));
            shoot(tipsWindow, "tips_news", lang);
        }
        {
            TfmAbout about;
            EXPECT_EQ(about.windowTitle(), QString::fromUtf8(c.aboutTitle));
            shoot(about, "about", lang);
        }
        {
            TFormSupport support(QStringLiteral("The spider stops at the second page."));
            EXPECT_EQ(textOf(support, "btnSubmit"), QString::fromUtf8(c.supportSubmit));
            shoot(support, "support_form", lang);
        }
        {
            TfrmImportProject import;
            EXPECT_EQ(import.windowTitle(), QString::fromUtf8(c.importTitle));
            shoot(import, "import_sessions_begin", lang);
            import.locate();
            EXPECT_EQ(textOf(import, "btnStartSearch"), QString::fromUtf8(c.startSearch));
            shoot(import, "import_sessions_locate", lang);
        }
        {
            TfrmRenameCloseProject name;
            name.setWindowTitle(QCoreApplication::translate("Project", "Save project as"));
            name.setCancelVisible(true);
            EXPECT_EQ(textOf(name, "buttonNo"), QString::fromUtf8(c.renameNo));
            shoot(name, "project_name", lang);
        }
        {
            TFormPrepereCategory wait(QStringLiteral("Preparing"), true);
            EXPECT_EQ(textOf<QLabel>(wait, "lbWait"), QString::fromUtf8(c.pleaseWait));
            shoot(wait, "please_wait", lang);
        }
        {
            LinkagePage linkage;
            linkage.resize(760, 480);
            EXPECT_EQ(linkage.engineList()->headerItem()->text(1), QString::fromUtf8(c.linkageHeader));
            shoot(linkage, "linkage_page", lang);
            SearchEnginesPage search;
            search.resize(760, 480);
            EXPECT_EQ(search.findChild<QTabWidget*>(QStringLiteral("searchTabs"))->tabText(1),
                      QString::fromUtf8(c.resultsTab));
            shoot(search, "search_engines_page", lang);
            ManualSubmitPage manual;
            EXPECT_EQ(textOf(manual, "goToMainPage"), QString::fromUtf8(c.manualHome));
        }
        {
            TfmSplash splash(QStringLiteral("Zephlon"), Paths::home());
            splash.finish();
            EXPECT_EQ(splash.status(), QString::fromUtf8(c.splashDone));
        }
        {
            // The program's save question, as FileDialogs shows it: the toolkit's own dialog.
            bool seen = false;
            QTimer::singleShot(0, [&] {
                QWidget* modal = QApplication::activeModalWidget();
                auto* dialog = qobject_cast<QFileDialog*>(modal);
                if (!dialog) {
                    ADD_FAILURE() << "no file dialog";
                    if (modal)
                        modal->close();
                    return;
                }
                seen = true;
                dialog->setViewMode(QFileDialog::Detail);
                dialog->resize(640, 400);
                shoot(*dialog, "file_dialog", lang);
                EXPECT_EQ(textOf<QLabel>(*dialog, "lookInLabel"), QString::fromUtf8(c.lookIn));
                QPushButton* save =
                    dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Save);
                ASSERT_NE(save, nullptr);
                EXPECT_EQ(save->text(), QString::fromUtf8(c.saveButton));
                EXPECT_EQ(dialog->findChild<QTreeView*>(QStringLiteral("treeView"))
                              ->model()
                              ->headerData(1, Qt::Horizontal)
                              .toString(),
                          QString::fromUtf8(c.sizeColumn));
                dialog->reject();
            });
            EXPECT_TRUE(FileDialogs::saveFile(nullptr, QStringLiteral("Export to Excel"), Paths::home(),
                                              QStringLiteral("Excel (*.csv)"), QStringLiteral("csv"))
                            .isEmpty());
            EXPECT_TRUE(seen);
        }
    }

    // Without a module the windows are English again, the stored rate shown as it is.
    TfrmSystem system;
    EXPECT_EQ(system.windowTitle(), QStringLiteral("System options"));
    system.show();
    EXPECT_EQ(system.findChild<QComboBox*>(QStringLiteral("cbSpeedConnection"))->currentText(),
              QStringLiteral("Fiber"));
}

} // namespace
