#include "Services/Focus/FocusService.h"

FocusService &FocusService::shared()
{
    static FocusService *service = new FocusService;
    return *service;
}

FocusService::FocusService(QObject *parent) : QObject(parent) {}
