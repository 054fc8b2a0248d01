#include "app/ui/frm_start_up_wiz.h"

#include "app/modal_flag.h"
#include "app/ui/subsystem_tools.h"
#include "platform/registry.h"

#include <algorithm>

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

static void initStartupIcons()
{
    Q_INIT_RESOURCE(startup_icons);
}

namespace {
const QString kShowAgainKey = QStringLiteral("ShowStartUpWizardAgain");
const char* const kMoveText = QT_TRANSLATE_NOOP("TfrmStartUpWiz", "Move this window.");

struct ChoiceInfo {
    const char* caption;
    const char* icon;
    const char* text;
};

// Captions under the pictures; the texts explain each choice when pointed at.
const ChoiceInfo kChoices[TfrmStartUpWiz::kChoiceCount] = {
    {QT_TRANSLATE_NOOP("TfrmStartUpWiz", "New Project"), "new_project",
     QT_TRANSLATE_NOOP("TfrmStartUpWiz", "Click on NEW PROJECT to begin a submission!")},
    {QT_TRANSLATE_NOOP("TfrmStartUpWiz", "Open Project"), "open_project",
     QT_TRANSLATE_NOOP("TfrmStartUpWiz", "Open an existing project file.")},
    {QT_TRANSLATE_NOOP("TfrmStartUpWiz", "Submit"), "submit",
     QT_TRANSLATE_NOOP("TfrmStartUpWiz", "Click here to begin submitting a submission project.")},
    {QT_TRANSLATE_NOOP("TfrmStartUpWiz", "Scheduler"), "scheduler",
     QT_TRANSLATE_NOOP("TfrmStartUpWiz",
                       "Put your submissions on Auto-Pilot! Define a schedule to automatically submit a project.")},
    {QT_TRANSLATE_NOOP("TfrmStartUpWiz", "Update"), "updater",
     QT_TRANSLATE_NOOP("TfrmStartUpWiz", "This will check with our server and download the latest submissin data.")},
    {QT_TRANSLATE_NOOP("TfrmStartUpWiz", "Ranking"), "ranking",
     QT_TRANSLATE_NOOP("TfrmStartUpWiz",
                       "Find out where your site, or your competitors site ranks within the search engines")},
    {QT_TRANSLATE_NOOP("TfrmStartUpWiz", "Doorway Pages"), "doorway",
     QT_TRANSLATE_NOOP("TfrmStartUpWiz",
                       "Create \"keyword stuffed pages\", that attract search engines to your site!")},
    {QT_TRANSLATE_NOOP("TfrmStartUpWiz", "Analyzer"), "analyzer",
     QT_TRANSLATE_NOOP("TfrmStartUpWiz",
                       "Analyze a competitor's site to determine how they are getting a top listing.")},
    {QT_TRANSLATE_NOOP("TfrmStartUpWiz", "Meta Tags"), "meta_tags",
     QT_TRANSLATE_NOOP("TfrmStartUpWiz", "Add Meta Tag's to your Web pages. This will assist search engines in ranking "
                                         "your Web site. (recommended prior "
                                         "to submitting)")},
    {QT_TRANSLATE_NOOP("TfrmStartUpWiz", "Close"), "close_wizard",
     QT_TRANSLATE_NOOP("TfrmStartUpWiz", "Close this wizard and open last edited project.")},
};

bool isTrue(const QString& value)
{
    return value == QLatin1String("1") || value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}
} // namespace

TfrmStartUpWiz::TfrmStartUpWiz(const QString& appName, QWidget* parent)
    : TfrmStartUpWiz(appName, ProgramTools(), parent)
{
}

TfrmStartUpWiz::TfrmStartUpWiz(const QString& appName, const std::vector<TfmSpider::Tool>& tools, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    for (int i = 0; i < kChoiceCount; ++i) {
        const TfmSpider::Tool tool = toolForChoice(i);
        m_offered[i] = tool == TfmSpider::Tool::None || std::find(tools.begin(), tools.end(), tool) != tools.end();
    }
    initStartupIcons();
    setObjectName(QStringLiteral("frmStartUpWiz"));
    setWindowTitle(heading(appName));
    buildUi(appName);
}

QString TfrmStartUpWiz::choiceText(int choice)
{
    if (choice < 0 || choice >= kChoiceCount)
        return {};
    return tr(kChoices[choice].text);
}

TfmSpider::Tool TfrmStartUpWiz::toolForChoice(int choice)
{
    using Tool = TfmSpider::Tool;
    // In the order of the choices; the same tools the start actions 300 to 900 open.
    static constexpr Tool kTools[kChoiceCount] = {Tool::None,    Tool::None,    Tool::Submission, Tool::Scheduler,
                                                  Tool::Updater, Tool::Ranking, Tool::Doorway,    Tool::Analyzer,
                                                  Tool::MetaTag, Tool::None};
    return choice >= 0 && choice < kChoiceCount ? kTools[choice] : Tool::None;
}

bool TfrmStartUpWiz::isOffered(int choice) const
{
    return choice >= 0 && choice < kChoiceCount && m_offered[choice];
}

int TfrmStartUpWiz::startActionForChoice(int choice)
{
    return choice >= 0 && choice < kCloseChoice ? (choice + 1) * 100 : 0;
}

QString TfrmStartUpWiz::heading(const QString& appName)
{
    return tr("Welcome to the <app> start up menu!").replace(QStringLiteral("<app>"), appName);
}

void TfrmStartUpWiz::buildUi(const QString& appName)
{
    // The frame is drawn by the window itself, as it has none from the system.
    setStyleSheet(QStringLiteral(
        "QDialog#frmStartUpWiz { background: #f4f6fa; border: 1px solid #2a4d80; }"
        "QWidget#header { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1f4f8f, stop:1 #3f7fc8); }"
        "QLabel#lblHeading { color: white; font-size: 15pt; font-weight: bold; }"
        "QLabel#txtHint { background: white; border: 1px solid #b8c4d6; border-radius: 4px; padding: 6px;"
        " color: #203040; }"
        "QToolButton { border: 1px solid transparent; border-radius: 6px; padding: 4px; }"
        "QToolButton:hover, QToolButton:focus { background: #dde8f7; border-color: #8fb0dd; }"
        "QToolButton:pressed { background: #c5d7f0; }"));

    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("header"));
    header->setAttribute(Qt::WA_StyledBackground);
    m_moveArea = new QLabel(header);
    m_moveArea->setObjectName(QStringLiteral("moveArea"));
    m_moveArea->setPixmap(QIcon(QStringLiteral(":/startup/move_grip.svg")).pixmap(16, 16));
    m_moveArea->setFixedSize(24, 24);
    m_moveArea->setAlignment(Qt::AlignCenter);
    m_moveArea->setCursor(Qt::SizeAllCursor);
    m_moveArea->setToolTip(tr(kMoveText));
    m_moveArea->installEventFilter(this);
    auto* title = new QLabel(heading(appName), header);
    title->setObjectName(QStringLiteral("lblHeading"));
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(8, 10, 16, 10);
    headerLayout->addWidget(m_moveArea, 0, Qt::AlignTop);
    headerLayout->addWidget(title, 1);

    m_grid = new QGridLayout;
    m_grid->setSpacing(6);
    for (int i = 0; i < kChoiceCount; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("btnChoice%1").arg(i));
        b->setText(tr(kChoices[i].caption));
        b->setIcon(QIcon(QStringLiteral(":/startup/%1.svg").arg(QLatin1String(kChoices[i].icon))));
        b->setIconSize(QSize(48, 48));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // Wide enough for its caption in every language.
        b->setMinimumSize(std::max(104, b->fontMetrics().horizontalAdvance(b->text()) + 20), 84);
        b->setFocusPolicy(Qt::StrongFocus);
        b->setAccessibleDescription(choiceText(i));
        b->installEventFilter(this);
        connect(b, &QToolButton::clicked, this, [this, i] { choose(i); });
        m_buttons[i] = b;
    }
    placeButtons();

    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("txtHint"));
    m_hint->setWordWrap(true);
    m_hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_hint->setMinimumHeight(52);

    m_showAgainPicture = new QLabel(this);
    m_showAgainPicture->setObjectName(QStringLiteral("picShowAgain"));
    m_showAgainPicture->setPixmap(QIcon(QStringLiteral(":/startup/show_again.svg")).pixmap(24, 24));
    m_showAgainPicture->setCursor(Qt::PointingHandCursor);
    m_showAgainPicture->installEventFilter(this);
    m_showAgain = new QCheckBox(tr("Show this start up menu next time"), this);
    m_showAgain->setObjectName(QStringLiteral("chkShowAgain"));
    m_showAgain->setChecked(!Registry::contains(kShowAgainKey) || isTrue(Registry::value(kShowAgainKey)));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_showAgainPicture);
    bottom->addWidget(m_showAgain);
    bottom->addStretch(1);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(14, 12, 14, 12);
    body->setSpacing(10);
    body->addLayout(m_grid, 1);
    body->addWidget(m_hint);
    body->addLayout(bottom);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(1, 1, 1, 1);
    main->setSpacing(0);
    main->addWidget(header);
    main->addLayout(body, 1);

    QWidget* previous = nullptr;
    for (int i = 0; i < kChoiceCount; ++i) {
        if (!m_offered[i])
            continue;
        if (previous)
            setTabOrder(previous, m_buttons[i]);
        previous = m_buttons[i];
    }
    setTabOrder(previous, m_showAgain);
    m_buttons[0]->setFocus();
    m_hint->setText(choiceText(0));
}

void TfrmStartUpWiz::placeButtons()
{
    // The offered choices fill the rows in order, five to a row, so a missing
    // tool leaves no hole.
    int placed = 0;
    for (int i = 0; i < kChoiceCount; ++i) {
        m_buttons[i]->setVisible(m_offered[i]);
        if (!m_offered[i])
            continue;
        m_grid->addWidget(m_buttons[i], placed / 5, placed % 5);
        ++placed;
    }
}

bool TfrmStartUpWiz::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < kChoiceCount; ++i) {
        if (watched != m_buttons[i])
            continue;
        // Keyboard users get the text as they tab along; the focus a window gets
        // when activated must not overwrite what the pointer chose.
        const bool keyboardFocus = event->type() == QEvent::FocusIn &&
                                   static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason;
        if (event->type() == QEvent::Enter || keyboardFocus)
            m_hint->setText(choiceText(i));
        else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                choose(i);
                return true;
            }
        }
        return QDialog::eventFilter(watched, event);
    }
    if (watched == m_moveArea) {
        switch (event->type()) {
        case QEvent::Enter:
            m_hint->setText(tr(kMoveText));
            break;
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton) {
                m_dragging = true;
                m_dragOffset = e->globalPosition().toPoint() - frameGeometry().topLeft();
                return true;
            }
            break;
        }
        case QEvent::MouseMove:
            if (m_dragging) {
                move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - m_dragOffset);
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            m_dragging = false;
            break;
        default:
            break;
        }
    } else if (watched == m_showAgainPicture && event->type() == QEvent::MouseButtonRelease) {
        m_showAgain->toggle();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmStartUpWiz::choose(int choice)
{
    m_choice = choice;
    m_chosen = true;
    accept();
}

int TfrmStartUpWiz::run()
{
    ModalFlag::Guard modal;
    exec();
    return m_choice;
}

void TfrmStartUpWiz::done(int result)
{
    if (!m_chosen)
        m_choice = kCloseChoice;
    if (Registry::contains(kShowAgainKey))
        Registry::setValue(kShowAgainKey, m_showAgain->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    QDialog::done(result);
}
