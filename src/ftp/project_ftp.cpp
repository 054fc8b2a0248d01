#include "ftp/project_ftp.h"

#include "record_store/my_field.h"
#include "record_store/my_table.h"

#include <cstdlib>

namespace {

std::string text(TMySimpleTable& t, const char* name)
{
    if (t.RecordCount() == 0 || t.MetaRecord().IndexOf(name) < 0)
        return {};
    if (t.RecNo() < 0)
        t.First();
    return t.FieldByName(name)->AsString();
}

std::string trimmed(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

namespace ProjectFtp {

void ApplySecurity(TMySimpleTable& project, Ftp::Settings& s)
{
    s.tls = trimmed(text(project, kRequireTls)) == "0" ? Ftp::Settings::Tls::Try : Ftp::Settings::Tls::Require;
    s.sftp = trimmed(text(project, kSftp)) == "1";
    s.trustedFingerprint = trimmed(text(project, kTrusted));
}

Ftp::Settings Settings(TMySimpleTable& project, std::string* folder)
{
    Ftp::Settings s;
    s.host = trimmed(text(project, "FTPURL"));
    s.port = std::atoi(trimmed(text(project, "FTPPORT")).c_str());
    s.user = text(project, "FTPUSER");
    s.password = text(project, "FTPPASSWD");
    ApplySecurity(project, s);
    if (folder) {
        *folder = trimmed(text(project, "FTPPATH"));
        if (folder->empty())
            *folder = "/";
    }
    return s;
}

void ApplySecurity(TMySimpleTable& project, TFTPClientThread::Params& params)
{
    Ftp::Settings s;
    ApplySecurity(project, s);
    params.tls = s.tls;
    params.sftp = s.sftp;
    params.trustedFingerprint = QString::fromStdString(s.trustedFingerprint);
    params.lowerCaseNames = LowerCaseNames(project);
}

bool LowerCaseNames(TMySimpleTable& project)
{
    return trimmed(text(project, kLowerCase)) == "1";
}

void Trust(TMySimpleTable& project, const std::string& fingerprint)
{
    if (project.RecordCount() == 0 || project.MetaRecord().IndexOf(kTrusted) < 0)
        return;
    if (project.RecNo() < 0)
        project.First();
    project.Edit();
    project.FieldByName(kTrusted)->SetAsString(fingerprint);
    project.Post();
}

} // namespace ProjectFtp
