#pragma once

#include <QObject>
#include <QString>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

// A control of the window found by its object name, as the operator's tests know it.
// A missing one, or one of another kind, fails the test naming it and ends the test.
template <class Control>
Control* FindControl(const QObject* parent, const char* name)
{
    Control* control = parent->findChild<Control*>(QString::fromLatin1(name));
    if (control == nullptr) {
        const std::string missing =
            std::string("no ") + Control::staticMetaObject.className() + " named \"" + name + "\"";
        ADD_FAILURE() << missing;
        throw std::runtime_error(missing);
    }
    return control;
}
