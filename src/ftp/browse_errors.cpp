#include "ftp/browse_errors.h"

#include <QCoreApplication>

#include <curl/curl.h>

QString BrowseErrorMessage(const Ftp::Result& result, const QString& subject, bool noServer)
{
    if (noServer)
        return QCoreApplication::translate("BrowseErrorMessage", "No server specified");
    if (result.ok())
        return {};
    switch (static_cast<CURLcode>(result.curlCode)) {
    case CURLE_FAILED_INIT:
    case CURLE_OUT_OF_MEMORY:
        return QCoreApplication::translate(
            "BrowseErrorMessage",
            "The winsock interface could not be initialized. Make sure that winsock is installed on "
            "your system.");
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return QCoreApplication::translate(
            "BrowseErrorMessage", "This program could not find your FTP mail server. Check that you are connected to "
                                  "your service provider and that your setup information is correct.");
    case CURLE_COULDNT_CONNECT:
        return QCoreApplication::translate(
            "BrowseErrorMessage", "The mail server refused the connection. Make sure that you have entered the correct "
                                  "value in setup for your FTP server.");
    case CURLE_OPERATION_TIMEDOUT:
        return QCoreApplication::translate("BrowseErrorMessage", "The connection attempt to the server timed out.");
    case CURLE_LOGIN_DENIED:
        return QCoreApplication::translate("BrowseErrorMessage", "Access denied. Check your user ID and password.");
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_FTP_WEIRD_PASS_REPLY:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
        return QCoreApplication::translate(
            "BrowseErrorMessage", "An unexpected response was received from the mail server. Make sure that you have "
                                  "entered the correct value in setup for your FTP port.");
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
        return QCoreApplication::translate("BrowseErrorMessage",
                                           "The connection was unexpectedly closed by the remote server");
    case CURLE_ABORTED_BY_CALLBACK:
        return QCoreApplication::translate("BrowseErrorMessage", "The transaction was canceled.");
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_QUOTE_ERROR:
        return QCoreApplication::translate("BrowseErrorMessage", "Error opening %1").arg(subject);
    case CURLE_UPLOAD_FAILED:
    case CURLE_WRITE_ERROR:
        return QCoreApplication::translate("BrowseErrorMessage", "Error writing to %1").arg(subject);
    case CURLE_READ_ERROR:
        return QCoreApplication::translate("BrowseErrorMessage", "Error reading from %1").arg(subject);
    case CURLE_PARTIAL_FILE:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT:
    case CURLE_FTP_COULDNT_RETR_FILE:
        return QCoreApplication::translate("BrowseErrorMessage", "An error occured while transferring data.");
    default:
        break;
    }
    // Failures the layer judged before libcurl ran (a bad name) have no code.
    if (result.failure == Ftp::Failure::Path)
        return QCoreApplication::translate("BrowseErrorMessage", "Error opening %1").arg(subject);
    return QCoreApplication::translate("BrowseErrorMessage", "An unexpected error occured");
}
