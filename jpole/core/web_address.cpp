// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The web page address rules, shared by the configure-time check and the
// link window.
#include "core/web_address.h"

#include <cstddef>

namespace jpole::app {

namespace {

bool IsAlnum(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string At(std::size_t index) { return " at position " + std::to_string(index + 1); }

// Dot-separated labels of letters, digits and inner hyphens, as DNS has them.
bool IsHostName(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = host.find('.', start);
        const std::string_view label =
            host.substr(start, dot == std::string_view::npos ? dot : dot - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
            return false;
        for (char c : label) {
            if (!IsAlnum(c) && c != '-') return false;
        }
        if (dot == std::string_view::npos) return true;
        start = dot + 1;
    }
}

// Path characters that need no escaping anywhere the address is written: the
// unreserved ones and the sub-delimiters of RFC 3986 except "&" and "'",
// which XML would need escaped, and except "$", never allowed here.
bool IsPathChar(char c) {
    if (IsAlnum(c)) return true;
    for (char allowed : std::string_view("-._~!()*+,;=:@/")) {
        if (c == allowed) return true;
    }
    return false;
}

bool NeedsXmlEscape(char c) { return c == '&' || c == '<' || c == '>' || c == '"' || c == '\''; }

std::string CharacterFault(std::string_view address, std::size_t i) {
    const unsigned char c = static_cast<unsigned char>(address[i]);
    std::string name;
    if (c < 0x20 || c >= 0x7f) {
        static const char kHex[] = "0123456789ABCDEF";
        name = std::string("byte 0x") + kHex[c >> 4] + kHex[c & 0xf];
    } else {
        name = "character " + Quoted(address.substr(i, 1));
    }
    if (NeedsXmlEscape(static_cast<char>(c)))
        return "the " + name + At(i) + " would need escaping in XML";
    return "the " + name + At(i) + " is not allowed";
}

}  // namespace

std::string WebAddressFault(std::string_view address) {
    std::size_t i;
    if (address.starts_with("https://")) {
        i = 8;
    } else if (address.starts_with("http://")) {
        i = 7;
    } else {
        return "it does not begin with http:// or https://";
    }
    // Characters first, so that a blank or a quote is named as such wherever it is.
    for (std::size_t k = i; k < address.size(); ++k) {
        const char c = address[k];
        if (!IsPathChar(c) && c != '%') return CharacterFault(address, k);
    }
    if (address.ends_with('/')) return "it ends with \"/\" (the link adds one)";

    const std::size_t pathStart = address.find('/', i);
    const std::string_view authority =
        address.substr(i, pathStart == std::string_view::npos ? pathStart : pathStart - i);
    const std::size_t colon = authority.find(':');
    const std::string_view host = authority.substr(0, colon);
    if (host.empty()) return "it has no host name";
    if (!IsHostName(host)) return "the host name " + Quoted(host) + " is not a valid name";
    if (colon != std::string_view::npos) {
        const std::string_view port = authority.substr(colon + 1);
        bool ok = !port.empty() && port.size() <= 5;
        long value = 0;
        for (char c : port) {
            ok = ok && IsDigit(c);
            if (ok) value = value * 10 + (c - '0');
        }
        if (!ok || value < 1 || value > 65535)
            return "the port " + Quoted(port) + " is not a number from 1 to 65535";
    }
    if (pathStart == std::string_view::npos) return {};
    for (std::size_t k = pathStart; k < address.size(); ++k) {
        if (address[k] != '%') continue;
        if (k + 2 >= address.size() || !IsHex(address[k + 1]) || !IsHex(address[k + 2])) {
            return Quoted(address.substr(k, 3)) + At(k) +
                   " is not a percent-encoded byte (\"%\" and two hexadecimal digits)";
        }
    }
    return {};
}

}  // namespace jpole::app
