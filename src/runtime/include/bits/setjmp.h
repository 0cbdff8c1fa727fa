// Room for what setjmp.S saves: ten general registers and ten vector registers.
#pragma once

typedef unsigned long long __jmp_buf[30];
