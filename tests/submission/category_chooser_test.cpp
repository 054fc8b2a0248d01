// The category chooser's directory tabs, browsing pages served on loopback.

#include "app/command_line.h"
#include "app/project_home.h"
#include "platform/shell.h"
#include "record_store/migrations.h"
#include "record_store/project_table.h"
#include "submission/ui/form_choose_category.h"
#include "support/http_peer.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <fstream>

namespace {

using Dir = TFormChooseCategory::Directory;

const char* kDmozPatterns = "main menu:\n<h2><a href=\"\n\">\n</a>\n<nav>\n</nav>\n<!--/nav-->\n"
                            "submenu:\n<a href=\"\n\">\n</a>\n<ul class=\"kids\">\n</ul>\n<b>\n</b>\n"
                            "param:\nname=lang value=\"\nname=cat value=\"\nname=step value=\"\nname=token value=\"\n"
                            "where=\"\nname=kids \n"
                            "kidsParam:\nkids=1\nkidsfield=on\nagree=yes\n"
                            "issubmit:\n\"/suggest?cat=\nhttp://x/suggest?\n"
                            "SecPathUrl:\nsubmit=Continue\n";

const char* kYahooPatterns = "main menu:\n<li class=\"cat\"><a href=\"\n\">\n</a>\n"
                             "submenu:\n<li><a href=\"\n\">\n</a>\n<div class=\"categories\">\n</div><!--c-->\n</div>\n"
                             "param:\nname=\"category\" value=\"\nname=\"token\" value=\"\n"
                             "ReadyParam:\ntype=free\nagree=1\n"
                             "issubmit:\n>Submit a Site\nno submissions here\n<form\n"
                             "SecPathUrl:\nsubmit=Continue\n";

void html(httplib::Server& server, const char* path, std::string body)
{
    server.Get(path, [body](const httplib::Request&, httplib::Response& res) { res.set_content(body, "text/html"); });
}

} // namespace

class CategoryChooser : public ProjectHome {
protected:
    void SetUp() override
    {
        ProjectHome::SetUp();
        Shell::installTestHook();
        // The shipped project table carries the category names; the built-in one does not.
        AddMissingField(*Data->Project, "DMOZ_CAT_NAME", 1);
        AddMissingField(*Data->Project, "YAHOO_CAT_NAME", 1);
        std::ofstream(fromQ(Paths::db()) + "d001d.pdb", std::ios::binary) << kDmozPatterns;
        std::ofstream(fromQ(Paths::db()) + "d001y_new.pdb", std::ios::binary) << kYahooPatterns;

        httplib::Server& s = peer.server();
        html(s, "/", "<h2><a href=\"/Arts\">Arts</a></h2><h2><a href=\"/Shop\">Shop</a></h2>");
        html(s, "/Arts", "<ul class=\"kids\"><a href=\"/Arts/Music\">Music</a><a href=\"Film\">Film</a></ul>");
        html(s, "/Arts/Music", "<ul class=\"kids\"></ul><a href=\"/suggest?cat=full\">s</a>");
        html(s, "/Arts/Film", "<ul class=\"kids\"></ul><a href=\"/suggest?cat=partial\">s</a>");
        s.Get("/suggest", [](const httplib::Request& req, httplib::Response& res) {
            if (req.get_param_value("cat") == "full")
                res.set_content("<i name=lang value=\"en\"><i name=cat value=\"Arts/Music\"><i name=step value=\"1\">"
                                "<i name=token value=\"abc\"><a x=\"?where=\"Arts\">",
                                "text/html");
            else
                res.set_content("<i name=lang value=\"en\">", "text/html");
        });
        s.Get("/Stall", [this](const httplib::Request&, httplib::Response& res) {
            peer.stall();
            res.set_content("<ul class=\"kids\"><a href=\"/x\">x</a></ul>", "text/html");
        });

        html(s, "/y/",
             "<li class=\"cat\"><a href=\"/y/Arts/\">Arts</a><li class=\"cat\"><a href=\"/y/Empty/\">Empty</a>"
             "<li class=\"cat\"><a href=\"/y/Gone/\">Gone</a>");
        html(s, "/y/Arts/",
             "<div class=\"categories\"><li><a href=\"Open/\">Open</a><li><a href=\"Closed/\">Closed</a>"
             "</div><!--c-->");
        html(s, "/y/Empty/", "<div class=\"categories\"></div><!--c-->");
        html(s, "/y/Arts/Open/", "<a href=\"/y-open\">Submit a Site</a>");
        html(s, "/y/Arts/Closed/", "<a href=\"/y-closed\">Submit a Site</a>");
        const std::string form = "<form><i name=\"category\" value=\"42\"><i name=\"token\" value=\"t\">";
        html(s, "/y-open", form);
        html(s, "/y-closed", form + "no submissions here");
        peer.start();

        TFormChooseCategory::dmozRootOverride = peer.url("/");
        TFormChooseCategory::yahooHomeOverride = peer.url("/y/");
        TFormChooseCategory::busyDotMs = 5;
    }

    void TearDown() override
    {
        peer.release();
        TFormChooseCategory::dmozRootOverride.clear();
        TFormChooseCategory::yahooHomeOverride.clear();
        Shell::removeTestHook();
        ProjectHome::TearDown();
    }

    template <typename T = QPushButton> static T* child(QObject* parent, const char* name)
    {
        T* found = parent->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Expands a node and waits until its page has been read.
    static void expand(TFormChooseCategory& c, QTreeWidgetItem* item)
    {
        item->setExpanded(true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !c.busy(); }, 5000));
    }

    static QTreeWidgetItem* childNamed(QTreeWidgetItem* parent, const char* name)
    {
        for (int i = 0; i < parent->childCount(); ++i)
            if (parent->child(i)->text(0) == QLatin1String(name))
                return parent->child(i);
        ADD_FAILURE() << "no node " << name;
        return parent;
    }

    static QStringList childNames(const QTreeWidgetItem* item)
    {
        QStringList names;
        for (int i = 0; i < item->childCount(); ++i)
            names << item->child(i)->text(0);
        return names;
    }

    static std::string projectField(const char* name) { return Data->Project->FieldByName(name)->AsString(); }

    void choose(TFormChooseCategory& c, Dir dir, QTreeWidgetItem* item, const char* button)
    {
        c.directoryTree(dir)->setCurrentItem(item);
        child(&c, button)->click();
        EXPECT_TRUE(c.busy());
        EXPECT_TRUE(c.busyText().startsWith(QStringLiteral("Checking category")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !c.busy(); }, 5000));
    }

    HttpPeer peer;
};

TEST_F(CategoryChooser, DmozTreeGrowsOnExpansionAndAChoiceTwoLevelsDownIsStored)
{
    TFormChooseCategory c(0);
    c.show();
    QTreeWidget* tree = c.directoryTree(Dir::Dmoz);
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree->topLevelItem(0);
    EXPECT_EQ(childNames(root), QStringList{QLatin1String(TFormChooseCategory::kPlaceholder)});

    root->setExpanded(true);
    EXPECT_TRUE(c.busy());
    EXPECT_TRUE(c.busyText().startsWith(QStringLiteral("Loading")));
    EXPECT_FALSE(child(&c, "buttonClose")->isEnabled());
    EXPECT_FALSE(c.tabs()->tabBar()->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c.busy(); }, 5000));
    EXPECT_TRUE(child(&c, "buttonClose")->isEnabled());
    EXPECT_EQ(childNames(root), (QStringList{QStringLiteral("Arts"), QStringLiteral("Shop")}));
    EXPECT_TRUE(root->isExpanded());

    QTreeWidgetItem* arts = childNamed(root, "Arts");
    expand(c, arts);
    ASSERT_EQ(childNames(arts), (QStringList{QStringLiteral("Music"), QStringLiteral("Film")}));

    // A suggest page that lacks a marker is refused and nothing is stored.
    choose(c, Dir::Dmoz, childNamed(arts, "Film"), "buttonSelectDmoz");
    EXPECT_EQ(Prompt::shownTexts(),
              QStringList{QStringLiteral(
                  "You can't submit your site to the selected category.\r\nTry selecting subcategory.")});
    EXPECT_EQ(projectField("DMOZ_PARAM"), "");
    EXPECT_TRUE(c.isVisible());

    choose(c, Dir::Dmoz, childNamed(arts, "Music"), "buttonSelectDmoz");
    EXPECT_EQ(projectField("DMOZ_PARAM"), "lang=en&cat=Arts/Music&step=1&token=abc&where=Arts&submit=Continue");
    EXPECT_EQ(projectField("DMOZ_ADD_URL"), "http://x/suggest?cat=Arts/Music");
    EXPECT_EQ(c.dmozPathText(), QStringLiteral("Current category:  Arts/Music"));
    EXPECT_EQ(projectField("DMOZ_CAT_NAME"), "Arts/Music");
    EXPECT_EQ(c.result(), QDialog::Accepted);
}

TEST_F(CategoryChooser, YahooTabRetriesEmptyNodesRefusesClosedCategoriesAndStoresOpenOnes)
{
    TFormChooseCategory c(0);
    c.show();
    c.selectYahooTab();
    EXPECT_EQ(c.tabs()->currentWidget()->objectName(), QStringLiteral("tabYahoo"));
    QTreeWidgetItem* root = c.directoryTree(Dir::Yahoo)->topLevelItem(0);
    expand(c, root);
    ASSERT_EQ(childNames(root), (QStringList{QStringLiteral("Arts"), QStringLiteral("Empty"), QStringLiteral("Gone")}));

    // Nothing found: the placeholder comes back so the node can be tried again.
    QTreeWidgetItem* empty = childNamed(root, "Empty");
    expand(c, empty);
    EXPECT_EQ(childNames(empty), QStringList{QLatin1String(TFormChooseCategory::kPlaceholder)});
    EXPECT_FALSE(empty->isExpanded());

    // A page that cannot be read is an error; the node stays without children.
    QTreeWidgetItem* gone = childNamed(root, "Gone");
    expand(c, gone);
    ASSERT_EQ(Prompt::shown().size(), 1u);
    EXPECT_EQ(Prompt::shown()[0].kind, Prompt::Kind::Error);
    EXPECT_EQ(gone->childCount(), 0);
    Prompt::clearShown();

    QTreeWidgetItem* arts = childNamed(root, "Arts");
    expand(c, arts);
    choose(c, Dir::Yahoo, childNamed(arts, "Closed"), "buttonSelectYahoo");
    EXPECT_EQ(Prompt::shownTexts(), QStringList{QStringLiteral("You can't submit your site to the selected "
                                                               "category.\r\nTry selecting subcategory or another "
                                                               "category.")});
    EXPECT_EQ(projectField("YAHOO_PARAM"), "");
    Prompt::clearShown();

    Prompt::queueAnswer(Prompt::Yes);
    choose(c, Dir::Yahoo, childNamed(arts, "Open"), "buttonSelectYahoo");
    EXPECT_EQ(projectField("YAHOO_PARAM"), "category=42&token=t&type=free&agree=1&submit=Continue");
    EXPECT_EQ(c.yahooPathText(), QStringLiteral("Current category:  Arts/Open"));
    EXPECT_EQ(projectField("YAHOO_CAT_NAME"), "Arts/Open");
    EXPECT_EQ(Prompt::shownTexts(),
              QStringList{QStringLiteral("Yahoo category selected!\n\rSelect a DMOZ directory category now?")});
    EXPECT_EQ(c.tabs()->currentWidget()->objectName(), QStringLiteral("tabDmoz"));
    EXPECT_TRUE(c.isVisible());
}

TEST_F(CategoryChooser, AbortPutsThePlaceholderBackAndFreesTheWindow)
{
    TFormChooseCategory c(0);
    c.show();
    QTreeWidgetItem* root = c.directoryTree(Dir::Dmoz)->topLevelItem(0);
    expand(c, root);
    QTreeWidgetItem* shop = childNamed(root, "Shop");
    // Make the node's page one that never answers.
    shop->setData(0, Qt::UserRole + 1, QString::fromStdString(peer.url("/Stall")));
    shop->setExpanded(true);
    ASSERT_TRUE(c.busy());
    EXPECT_FALSE(child(&c, "buttonSelectDmoz")->isEnabled());
    child(&c, "buttonAbortDmoz")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c.busy(); }, 5000));
    EXPECT_EQ(childNames(shop), QStringList{QLatin1String(TFormChooseCategory::kPlaceholder)});
    EXPECT_FALSE(shop->isExpanded());
    EXPECT_TRUE(child(&c, "buttonClose")->isEnabled());
    EXPECT_TRUE(child(&c, "buttonSelectDmoz")->isEnabled());
    EXPECT_TRUE(Prompt::shown().empty());
}

TEST_F(CategoryChooser, ShowsStoredPathsAndTheNoteOpensItsPage)
{
    Data->Project->Edit();
    Data->Project->FieldByName("DMOZ_CAT_NAME")->SetAsString("Arts/Music");
    Data->Project->FieldByName("YAHOO_CAT_NAME")->SetAsString("Arts/Open");
    Data->Project->Post();
    TFormChooseCategory c(0);
    c.show();
    EXPECT_EQ(c.dmozPathText(), QStringLiteral("Current category:  Arts/Music"));
    EXPECT_EQ(c.yahooPathText(), QStringLiteral("Current category:  Arts/Open"));
    QLabel* note = child<QLabel>(&c, "labelYahooNote");
    EXPECT_EQ(note->text(), QStringLiteral(" Free listing at Yahoo are for NON comercial sites only, Comercial sites "
                                           "require payment to Yahoo"));
    c.selectYahooTab();
    QTest::mouseClick(note, Qt::LeftButton);
    ASSERT_FALSE(Shell::calls().empty());
    EXPECT_EQ(Shell::calls().back().target, QString::fromLatin1(TFormChooseCategory::kYahooInfoUrl));
}

TEST_F(CategoryChooser, DebugSwitchKeepsTheLastDirectoryPage)
{
    CommandLine::setArguments({QStringLiteral("zephlon"), QStringLiteral("/debug")});
    TFormChooseCategory c(0);
    c.show();
    expand(c, c.directoryTree(Dir::Dmoz)->topLevelItem(0));
    QFile dump(Paths::debugDir() + QStringLiteral("kk.htm"));
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    EXPECT_TRUE(dump.readAll().contains("<h2><a href=\"/Arts\">Arts</a></h2>"));
}
