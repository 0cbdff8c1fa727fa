"""The engine among the stock firmware's own drivers, with a real HII database, routing and variable store."""

CHANGED = "buffer 512, lanes 8, initiator 'iqn.2026-01.org.example:velk'"


def run_engine(machine):
    machine.wait_for_log("engine checked")
    log = machine.log()
    assert "engine checked: Success" in log, log
    return log


def test_forms_of_all_drivers_are_merged_and_their_saved_settings_outlive_the_power(machine):
    machine.power_on("engine_check")
    log = run_engine(machine)
    assert "browsers 1, on the driver's handle 1" in log
    for page in ("Boot Configuration", "Sample Add-in Card", "Secure Boot Configuration", "iSCSI Configuration"):
        assert f"page {page}: " in log
    assert "health Sample Storage Driver     Failed" in log
    assert "module 1: port 1, loopback 0\nmodule 2: port 1, loopback 1\nmodule 0: port 0, loopback 0\n" in log
    assert "found: buffer 256, lanes 4, initiator ''" in log
    assert "\ndefaults: buffer 256, lanes 4," in log
    assert f"user defaults: {CHANGED}" in log

    machine.power_cycle(image="engine_check")
    assert f"found: {CHANGED}" in run_engine(machine)
