#include "ftp/ui/ftp_trust.h"

#include "app/data.h"
#include "ftp/project_ftp.h"
#include "platform/prompt.h"
#include "platform/text.h"
#include "record_store/project_table.h"

#include <QCoreApplication>

namespace FtpTrust {

bool AskAndKeep(const Ftp::Result& failure, Ftp::Settings& settings)
{
    if (failure.failure != Ftp::Failure::Untrusted || failure.presentedFingerprint.empty())
        return false;
    const QString what = settings.sftp ? QCoreApplication::translate("FtpTrust", "host key")
                                       : QCoreApplication::translate("FtpTrust", "certificate");
    const QString question =
        QCoreApplication::translate("FtpTrust", "The server %1 shows a %2 that this computer does not trust.\r"
                                                "SHA-256 fingerprint:\r%3\r\rCompare it with the one your provider "
                                                "gives. Trust this %2 for the project from now on?")
            .arg(toQ(settings.host), what, toQ(failure.presentedFingerprint));
    if (Prompt::message(question, Prompt::Kind::Warning, Prompt::Yes | Prompt::No) != Prompt::Yes)
        return false;
    settings.trustedFingerprint = failure.presentedFingerprint;
    if (Data && Data->Project && Data->Project->RecordCount() > 0)
        ProjectFtp::Trust(*Data->Project, failure.presentedFingerprint);
    return true;
}

void ApplyProject(Ftp::Settings& settings)
{
    if (Data && Data->Project && Data->Project->RecordCount() > 0)
        ProjectFtp::ApplySecurity(*Data->Project, settings);
}

} // namespace FtpTrust
