// Offers every event of the application to a filter first, as the main frame's event filter
// does, for as long as the route lives.
#pragma once

#include <QCoreApplication>
#include <QObject>
#include <functional>
#include <utility>

class CEventRoute : public QObject {
public:
    using Filter = std::function<bool(QObject* target, QEvent* event)>;

    explicit CEventRoute(Filter filter) : m_filter(std::move(filter)) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~CEventRoute() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool eventFilter(QObject* target, QEvent* event) override { return m_filter(target, event); }

private:
    Filter m_filter;
};
