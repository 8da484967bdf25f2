/*
 * Joins base and reference without a separator, so EventURL must already end with one if needed.
 */
#include "services/PhpEventHandler.h"

#include "services/WebViewController.h"

namespace services {

bool PhpEventHandler::PassEvent(const std::string& Reference) { return WebViewController::OpenURL(EventURL + Reference); }

}  // namespace services
