// Which links from outside (configuration, downloaded documents, the device plug-in) the game
// opens or downloads. A link opens when it is an http or https link with a host, or a store
// link "market://details?id=<package>" whose package is a package name (dot-separated parts,
// at least two, each a letter followed by letters, digits or underscores), optionally followed
// by "&" and more parameters. Pictures download only over http and https. A link holding a
// space or a control character is never taken.
//
//   if (!plat::links::isOpenable(link)) plat::log::error("refused " + link);
#pragma once

#include <string_view>

namespace plat::links {

/// True for an http or https link with a host, or a store link naming a package.
bool isOpenable(std::string_view link);
/// True for an http or https link with a host.
bool isWebLink(std::string_view link);
/// True for a package name such as "com.example.game".
bool isPackageName(std::string_view id);

}  // namespace plat::links
