#include "terminal/terminal_replies.h"

#include <algorithm>
#include <vector>

namespace kavren {

namespace {

constexpr int Escape = 0x1B;
constexpr int CtrlC = 0x03;
constexpr std::size_t MaxReplyLength = 64;            // longer is no reply of ours
constexpr std::size_t MaxGraphicsAnswerLength = 256;  // an error message may be long

bool isParameterCharacter(int value) {
    return (value >= '0' && value <= '9') || value == ';' || value == '?';
}

// The numbers of a parameter text like "6;20;10" (an empty field is 0).
std::vector<int> numbers(std::string_view text) {
    std::vector<int> result;
    int value = 0;
    for (char c : text) {
        if (c == ';') {
            result.push_back(value);
            value = 0;
        } else if (c >= '0' && c <= '9') {
            value = std::min(value * 10 + (c - '0'), 1'000'000);
        }
    }
    result.push_back(value);
    return result;
}

}  // namespace

std::string TerminalReplyFilter::take(char byte) {
    std::string ordinary;
    const int value = static_cast<unsigned char>(byte);
    switch (state_) {
        case State::Escape:
            if (value == '[' || value == '_') {
                held_.push_back(byte);
                state_ = value == '[' ? State::Sequence : State::GraphicsStart;
                parameters_.clear();
                return ordinary;
            }
            break;
        case State::GraphicsStart:
            if (value == 'G') {
                held_.push_back(byte);
                state_ = State::GraphicsBody;
                return ordinary;
            }
            break;
        case State::GraphicsBody:
            // Printable characters up to the ESC \ that ends the answer; a control character
            // (Ctrl-C among them) belongs to no answer.
            if (value == Escape || (value >= 0x20 && value < 0x7F)) {
                if (held_.size() >= MaxGraphicsAnswerLength && value != Escape) {
                    // Longer than any key: an answer (an error message, say) whose rest is
                    // discarded; it says no "OK" to the query.
                    held_.clear();
                    parameters_.clear();
                    state_ = State::Discarding;
                    return ordinary;
                }
                held_.push_back(byte);
                if (value == Escape) {
                    state_ = State::GraphicsEnd;
                } else {
                    parameters_.push_back(byte);
                }
                return ordinary;
            }
            break;
        case State::Discarding:
            if (value == Escape) {
                state_ = State::DiscardingEnd;
            } else if (value == CtrlC) {
                ordinary.push_back(byte);  // the break is never discarded
            }
            return ordinary;
        case State::DiscardingEnd:
            state_ = State::Idle;
            if (value == '\\') {
                return ordinary;  // the answer's end
            }
            // The ESC began new input: it and this byte are taken afresh.
            ordinary = take('\x1b');
            ordinary += take(byte);
            return ordinary;
        case State::GraphicsEnd:
            if (value == '\\') {
                finishGraphicsAnswer();
                held_.clear();
                state_ = State::Idle;
                return ordinary;
            }
            break;
        case State::Sequence:
            if (isParameterCharacter(value) && held_.size() < MaxReplyLength) {
                held_.push_back(byte);
                parameters_.push_back(byte);
                return ordinary;
            }
            if (value == 'c' || value == 't') {
                const bool attributes =
                    value == 'c' && !parameters_.empty() && parameters_.front() == '?';
                const bool cell = value == 't' && numbers(parameters_).size() == 3 &&
                                  numbers(parameters_).front() == 6;
                if (attributes || cell) {
                    finishSequence(value);
                    held_.clear();
                    state_ = State::Idle;
                    return ordinary;
                }
            }
            break;
        case State::Idle:
            break;
    }
    // Not (or no longer) a reply: what was held is ordinary input, and so is this byte
    // unless it starts a new reply.
    ordinary = release();
    if (value == Escape) {
        held_.push_back(byte);
        state_ = State::Escape;
    } else {
        ordinary.push_back(byte);
    }
    return ordinary;
}

std::string TerminalReplyFilter::take(std::string_view bytes) {
    std::string ordinary;
    for (char byte : bytes) {
        ordinary += take(byte);
    }
    return ordinary;
}

std::string TerminalReplyFilter::release() {
    std::string held;
    held.swap(held_);
    // The rest of a long answer is over when nothing more of it has come: what follows is
    // input again. An ESC that was still to show whether it ended the answer is given back.
    if (state_ == State::DiscardingEnd) {
        held.assign(1, static_cast<char>(Escape));
    }
    state_ = State::Idle;
    return held;
}

void TerminalReplyFilter::finishSequence(int final) {
    const std::vector<int> values = numbers(final == 'c' ? parameters_.substr(1) : parameters_);
    if (final == 'c') {
        replies_.attributesAnswered = true;
        replies_.sixel = std::find(values.begin() + 1, values.end(), 4) != values.end();
    } else {
        replies_.cellHeight = values[1];
        replies_.cellWidth = values[2];
    }
}

void TerminalReplyFilter::finishGraphicsAnswer() {
    // "i=id;OK" answers the query; anything else (an error, another id) is no yes.
    const std::size_t semicolon = parameters_.find(';');
    if (semicolon == std::string::npos || parameters_.substr(semicolon + 1) != "OK") {
        return;
    }
    const std::string wanted = "i=" + std::to_string(KittyQueryImageId);
    std::string_view keys = std::string_view(parameters_).substr(0, semicolon);
    while (!keys.empty()) {
        const std::size_t comma = std::min(keys.find(','), keys.size());
        if (keys.substr(0, comma) == wanted) {
            replies_.kittyGraphics = true;
        }
        keys.remove_prefix(std::min(comma + 1, keys.size()));
    }
}

}  // namespace kavren
