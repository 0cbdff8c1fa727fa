"""The hardware readings that depend on how the emulated machine is put together."""


def test_the_disk_is_named_on_its_port_and_timings_come_from_the_boards_registers(machine):
    machine.power_on("hardware")
    machine.wait_for_log(r"SATA6G_4: N/A\nSATA6G_5: Velk SATA Disk \(0\.0GB\)\nSATA6G_6: N/A\nM\.2: N/A\n")
    machine.wait_for_log("latency: +16\n")
